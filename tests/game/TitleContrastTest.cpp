// "Choose a Color" is the bright green the cloth and sewing steps give it,
// and reads on the cream wall: drawn for real, its box holds the green of its
// glyphs and a ring darker than the wall by at least 3:1 (WCAG's contrast of
// relative luminances), at a tablet's frame and a tall phone's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "ClotheSelection.h"
#include "GameFixture.h"
#include "SewingScene.h"
#include "pel/media/Image.h"
#include "pel/sdl/SdlViews.h"
#include "pel/ui/Label.h"

namespace {

using pel::Color4B;
using pel::Size;

double channel(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Color4B c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }

double contrast(Color4B a, Color4B b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct TitleCase {
    const char* name;
    Size frame;
    std::function<pel::Scene*()> make;
};

void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }

class TitleContrastTest : public gametest::GameTest, public ::testing::WithParamInterface<TitleCase> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        view_ = pel::OffscreenView::create(int(GetParam().frame.width), int(GetParam().frame.height));
        ASSERT_TRUE(view_);
        harness_.reset();
        harness_ = std::make_unique<pel::testkit::Harness>(GetParam().frame, view_.get());
    }
    void TearDown() override {
        GameTest::TearDown();
        view_.reset();
    }
    Size frameSize() const override { return GetParam().frame; }

    // The first label showing this text under `n`.
    static pel::Label* titled(pel::Node* n, const std::string& text) {
        if (auto* l = dynamic_cast<pel::Label*>(n); l && l->getString() == text && l->isVisible()) return l;
        for (auto& c : n->getChildren())
            if (pel::Label* l = titled(c.get(), text)) return l;
        return nullptr;
    }

    std::unique_ptr<pel::OffscreenView> view_;
};

TEST_P(TitleContrastTest, TheGreenTitleIsRingedDarkerThanTheWall) {
    ASSERT_NE(enterScene(GetParam().make), nullptr);
    h().stepSeconds(0.5f);
    pel::Label* title = titled(h().scene(), "Choose a Color");
    ASSERT_NE(title, nullptr);
    pel::RefPtr<pel::Image> frame = view_->captureFrame();
    ASSERT_TRUE(frame);
    const Size s = title->getContentSize();
    const pel::Rect box = title->nodeToWorldTransform().applyToRect(pel::Rect(0, 0, s.width, s.height));
    const int H = int(frameSize().height);
    auto at = [&](float x, float y) { return frame->getPixel(int(x), H - 1 - int(y)); };

    // The wall shows between the glyphs: the pixels lighter than the green
    // (cream is), of which the darker stripe is the harder case.
    int green = 0;
    Color4B darkest(255, 255, 255, 255), wall(255, 255, 255, 255);
    for (float y = box.getMinY(); y < box.getMaxY(); y += 1)
        for (float x = std::max(0.0f, box.getMinX()); x < std::min(frameSize().width, box.getMaxX()); x += 1) {
            const Color4B c = at(x, y);
            green += c.r < 40 && c.g > 230 && c.b < 40;
            if (luminance(c) < luminance(darkest)) darkest = c;
            if (luminance(c) > 0.75 && luminance(c) < luminance(wall)) wall = c;
        }
    EXPECT_LT(luminance(wall), 1.0) << "no wall seen";
    EXPECT_GT(green, 50) << "the glyphs keep their (0, 255, 0)";
    EXPECT_GE(contrast(darkest, wall), 3.0) << "wall " << int(wall.r) << "," << int(wall.g) << "," << int(wall.b)
                                            << " ring " << int(darkest.r) << "," << int(darkest.g) << ","
                                            << int(darkest.b);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TitleContrastTest,
    ::testing::Values(TitleCase{"cloth_768x1024", Size(768, 1024), [] { return ClotheSelection::scene(); }},
                      TitleCase{"cloth_1080x2340", Size(1080, 2340), [] { return ClotheSelection::scene(); }},
                      TitleCase{"sewing_768x1024", Size(768, 1024), [] { return SewingScene::scene(); }},
                      TitleCase{"sewing_1080x2340", Size(1080, 2340), [] { return SewingScene::scene(); }}),
    [](const ::testing::TestParamInfo<TitleCase>& p) { return std::string(p.param.name); });

}  // namespace
