// The chalk guides and lines are tinted with the cloth's own colour: on each
// of the catalog's nine cloths, drawn for real, the darkest pixel of a dotted
// guide and of a solid chalk line must stand well apart from the cloth around
// it. A screenshot per cloth is left in shots/cloth_N.png.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "ChalkFixture.h"
#include "pel/media/Image.h"
#include "pel/sdl/SdlViews.h"

using namespace chalktest;

namespace {

double luminance(const pel::Color4B& c) {
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

class ChalkLinesOnEveryCloth : public ChalkSceneTest {
protected:
    pel::Size frameSize() const override { return pel::Size(768, 1024); }
    pel::View* drawingView() override {
        view_ = pel::OffscreenView::create(768, 1024);
        return view_.get();
    }
    // Contrast of the darkest pixel in a node's world box against the box's
    // median (the cloth), as (L1 + 0.05) / (L2 + 0.05).
    static double contrastIn(pel::Image* frame, const pel::Node* n) {
        const pel::Rect r = worldRect(n);
        std::vector<double> lum;
        for (int y = int(r.getMinY()) + 2; y < int(r.getMaxY()) - 2; y += 2)
            for (int x = int(r.getMinX()) + 2; x < int(r.getMaxX()) - 2; x += 2)
                lum.push_back(luminance(frame->getPixel(x, 1023 - y)));
        if (lum.empty()) return 0;
        std::sort(lum.begin(), lum.end());
        return (lum[lum.size() / 2] + 0.05) / (lum.front() + 0.05);
    }
    std::unique_ptr<pel::OffscreenView> view_;
};

TEST_F(ChalkLinesOnEveryCloth, GuidesAndLinesStandOutOnAllNineCloths) {
    ASSERT_TRUE(view_);
    std::filesystem::create_directories(PEL_CHALK_SHOTS);
    const size_t cloths = gm()->cloths->count();
    ASSERT_EQ(cloths, 9u);
    for (size_t i = 0; i < cloths; ++i) {
        SCOPED_TRACE("cloth " + std::to_string(i + 1));
        ChalkCuttingScene* l = openOnCloth(i);
        ASSERT_NE(l, nullptr);
        // The top two outlined, as after the chalk passed; the bottom two still dotted.
        for (int q : {Q::TopLeft, Q::TopRight}) l->chalkLine[q]->setOpacity(255);
        h().step();
        pel::Image* frame = view_->captureFrame();
        ASSERT_NE(frame, nullptr);
        frame->saveToPNG(std::string(PEL_CHALK_SHOTS) + "/cloth_" + std::to_string(i + 1) + ".png");
        // Near black on the darkest catalog cloth (the purple) still gives 2:1.
        EXPECT_GE(contrastIn(frame, l->chalkLine[Q::TopLeft]), 2.0) << "solid chalk line";
        EXPECT_GE(contrastIn(frame, l->dottedLine[Q::BottomLeft]), 2.0) << "dotted guide";
    }
}

}  // namespace
