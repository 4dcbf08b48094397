// The cloth is drawn as four quarter pictures that meet along a horizontal
// and a vertical line. Drawn for real at every frame size (the cloth lands on
// fractional pixels when the background is scaled), on each of the nine
// cloths, the rows and columns where they meet must look like the cloth on
// either side, and the chalk lines must run on across them: no lighter or
// darker line where one quarter ends and the next begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ChalkFixture.h"
#include "pel/media/Image.h"
#include "pel/sdl/SdlViews.h"

using namespace chalktest;

namespace {

int channelsApart(const pel::Color4B& a, const pel::Color4B& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class QuarterSeams : public ChalkSceneTest, public ::testing::WithParamInterface<pel::Size> {
protected:
    pel::Size frameSize() const override { return GetParam(); }
    pel::View* drawingView() override {
        view_ = pel::OffscreenView::create(int(frameSize().width), int(frameSize().height));
        return view_.get();
    }
    // The frame's pixel at world point (x, y).
    pel::Color4B at(pel::Image* frame, int x, int y) const {
        return frame->getPixel(x, int(frameSize().height) - 1 - y);
    }
    // The largest difference between a pixel within 2 of `seam` (along the
    // axis across it) and the cloth 6 to 8 pixels away on both sides, at
    // `along` on the other axis.
    int worstAcross(pel::Image* frame, bool horizontal, int seam, int along) const {
        auto px = [&](int d) {
            return horizontal ? at(frame, along, seam + d) : at(frame, seam + d, along);
        };
        int worst = 0;
        for (int d = -2; d <= 2; ++d) {
            int nearest = 255;
            for (int far : {-8, -7, -6, 6, 7, 8}) nearest = std::min(nearest, channelsApart(px(d), px(far)));
            worst = std::max(worst, nearest);
        }
        return worst;
    }
    std::unique_ptr<pel::OffscreenView> view_;
};

TEST_P(QuarterSeams, TheQuartersMeetWithoutALine) {
    ASSERT_TRUE(view_);
    const size_t cloths = gm()->cloths->count();
    ASSERT_EQ(cloths, 9u);
    for (size_t i = 0; i < cloths; ++i) {
        SCOPED_TRACE("cloth " + std::to_string(i + 1));
        ChalkCuttingScene* l = openOnCloth(i);
        ASSERT_NE(l, nullptr);
        // As when the scissors come: the cloth's own picture gives way, and
        // only the quarters show where the cloth was.
        l->bringScissors();
        for (int q = 0; q < 4; ++q) {  // outlined: the solid chalk lines instead of the dotted guides
            l->dottedLine[q]->setOpacity(0);
            l->chalkLine[q]->setOpacity(255);
        }
        h().step();
        h().step();
        pel::Image* frame = view_->captureFrame();
        ASSERT_NE(frame, nullptr);

        // The guides keep the quarters' cut: their shared corner is where the quarters meet.
        const pel::Rect bottomLeft = worldRect(l->dottedLine[Q::BottomLeft]);
        const pel::Rect cloth = worldRect(l->clothSprite);
        const int seamY = int(std::lround(bottomLeft.getMaxY()));
        const int seamX = int(std::lround(bottomLeft.getMaxX()));
        // Across the horizontal line beside the dress, on both sides; across
        // the vertical one below the dress, where the cloth shows.
        for (float f : {0.06f, 0.1f, 0.14f, 0.86f, 0.9f, 0.94f}) {
            const int x = int(cloth.getMinX() + f * cloth.size.width);
            EXPECT_LE(worstAcross(frame, true, seamY, x), 6) << "across y " << seamY << " at x " << x;
        }
        // Where the chalk lines cross the horizontal cut (the darkest pixel
        // of each half, a little above it): the row at the cut continues the
        // line, a column of the line differing from the rows 2 above and 2
        // below only at its antialiased edges.
        for (bool leftHalf : {true, false}) {
            const int y = seamY + 8;
            const int from = int(cloth.getMinX() + 0.05f * cloth.size.width);
            const int to = int(cloth.getMaxX() - 0.05f * cloth.size.width), mid = (from + to) / 2;
            int darkest = leftHalf ? from : mid, lowest = 255 * 3;
            for (int x = leftHalf ? from : mid; x < (leftHalf ? mid : to); ++x) {
                const pel::Color4B p = at(frame, x, y);
                if (p.r + p.g + p.b < lowest) lowest = p.r + p.g + p.b, darkest = x;
            }
            int broken = 0;
            for (int x = darkest - 12; x <= darkest + 12; ++x) {
                const pel::Color4B c = at(frame, x, seamY);
                if (std::min(channelsApart(c, at(frame, x, seamY + 2)), channelsApart(c, at(frame, x, seamY - 2))) > 40)
                    ++broken;
            }
            EXPECT_LE(broken, 4) << "the chalk line near x " << darkest << " breaks at y " << seamY;
        }
        for (float f : {0.03f, 0.04f, 0.05f}) {
            const int y = int(cloth.getMinY() + f * cloth.size.height);
            EXPECT_LE(worstAcross(frame, false, seamX, y), 6) << "across x " << seamX << " at y " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, QuarterSeams,
                         ::testing::Values(pel::Size(768, 1024), pel::Size(720, 1280), pel::Size(1080, 2340)),
                         [](const ::testing::TestParamInfo<pel::Size>& p) {
                             return std::to_string(int(p.param.width)) + "x" + std::to_string(int(p.param.height));
                         });

}  // namespace
