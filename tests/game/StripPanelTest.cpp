// The cloth, sewing, decoration and try-room steps scroll their items on
// one strip picture, each in a scroll view of its own. Items clip at their
// view's edges, so the picture's panel must hold every view's window: an item
// never passes over the frame, and the "more this way" hint lies where no
// view reaches. Measured on the picture's own pixels, at every frame size
// (the thread view's corner follows the screen's width, the strips shrink on
// narrow phones).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ClotheSelection.h"
#include "DecorationScene.h"
#include "GameFixture.h"
#include "SceneQueries.h"
#include "SewingScene.h"
#include "TryroomScene.h"
#include "pel/media/Image.h"
#include "pel/media/Texture.h"
#include "pel/scene/Sprite.h"
#include "pel/ui/ScrollView.h"

namespace {

struct StripCase {
    const char* name;
    std::function<pel::Scene*()> make;
    std::function<pel::Sprite*(pel::Node*)> strip;
};

template <class S>
S* layerOf(pel::Node* scene) {
    return testsupport::findNode<S>(scene);
}

const StripCase kStrips[] = {
    {"cloth", [] { return ClotheSelection::scene(); },
     [](pel::Node* s) { return layerOf<ClotheSelection>(s)->grid.background; }},
    {"sewing", [] { return SewingScene::scene(); }, [](pel::Node* s) { return layerOf<SewingScene>(s)->grid.background; }},
    {"decoration", [] { return DecorationScene::scene(); },
     [](pel::Node* s) { return layerOf<DecorationScene>(s)->strip.background; }},
    {"try room", [] { return TryroomScene::scene(); },
     [](pel::Node* s) { return layerOf<TryroomScene>(s)->strip.background; }},
};

bool isPanel(const pel::Color4B& c) {  // the cream of the panel
    return c.a == 255 && c.r >= 250 && c.g >= 242 && c.g <= 252 && c.b >= 228 && c.b <= 242;
}

class StripPanelTest : public gametest::GameTest, public ::testing::WithParamInterface<pel::Size> {
protected:
    pel::Size frameSize() const override { return GetParam(); }
};

TEST_P(StripPanelTest, ThePanelHoldsEveryItemWindowAndTheHintLiesOutside) {
    struct Window {
        std::string name;
        float x0, x1;  // in picture pixels
        int row;       // the picture row through its middle
    };
    std::vector<Window> windows;
    pel::Image* picture = nullptr;
    for (const StripCase& c : kStrips) {
        SCOPED_TRACE(c.name);
        pel::Node* scene = enterScene(c.make);
        ASSERT_NE(scene, nullptr);
        pel::Sprite* strip = c.strip(scene);
        ASSERT_NE(strip, nullptr);
        auto* view = testsupport::findNode<pel::ScrollView>(strip);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(strip->getTexture(), nullptr);
        picture = strip->getTexture()->getImage();
        ASSERT_NE(picture, nullptr);
        // From the strip's space (its content size) to the picture's pixels.
        const pel::Size g = strip->getContentSize();
        const float kx = float(picture->getWidth()) / g.width, ky = float(picture->getHeight()) / g.height;
        const pel::Vec2 at = view->getPosition();
        const pel::Size size = view->getViewSize();
        const float midY = std::clamp(at.y + size.height / 2, 0.0f, g.height);
        windows.push_back({c.name, at.x * kx, (at.x + size.width) * kx,
                           std::clamp(int((g.height - midY) * ky), 0, picture->getHeight() - 1)});
    }
    ASSERT_EQ(windows.size(), 4u);
    const int w = picture->getWidth();

    float union0 = float(w), union1 = 0;
    for (const Window& v : windows) {
        SCOPED_TRACE(v.name);
        union0 = std::min(union0, v.x0);
        union1 = std::max(union1, v.x1);
        // Every column an item can show in is panel, across the row its items sit in.
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x) {
            if (!isPanel(picture->getPixel(x, v.row))) continue;
            if (first < 0) first = x;
            last = x;
        }
        ASSERT_GE(first, 0) << "no panel in row " << v.row;
        EXPECT_LE(float(first), v.x0 + 1.0f) << "the view starts at " << v.x0;
        EXPECT_GE(float(last), v.x1 - 2.0f) << "the view ends at " << v.x1;
        for (int x = int(v.x0) + 1; x < int(v.x1) - 1; x += 8) {
            const pel::Color4B p = picture->getPixel(x, v.row);
            // The panel, or its dashed line (pink, light): never the frame's deep pink.
            EXPECT_TRUE(isPanel(p) || (p.g >= 120 && p.b >= 150)) << "frame at column " << x;
        }
    }
    // The panel reaches little further than the widest windows: no empty
    // band of panel that items never scroll into.
    for (const Window& v : windows) {
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x)
            if (isPanel(picture->getPixel(x, v.row))) {
                if (first < 0) first = x;
                last = x;
            }
        EXPECT_GE(float(first), union0 - 8.0f) << v.name;
        EXPECT_LE(float(last), union1 + 8.0f) << v.name;
    }
    // The hint (and any other white) lies outside every window, where no item covers it.
    for (const Window& v : windows) {
        int covered = 0;
        for (int y = 0; y < picture->getHeight(); ++y)
            for (int x = int(v.x0) + 1; x < int(v.x1); ++x) {
                const pel::Color4B p = picture->getPixel(x, y);
                if (p.a >= 200 && std::min({p.r, p.g, p.b}) >= 250) ++covered;
            }
        EXPECT_EQ(covered, 0) << "white pixels in the " << v.name << " window";
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, StripPanelTest,
                         ::testing::Values(pel::Size(768, 1024), pel::Size(720, 1280), pel::Size(1080, 2340)),
                         [](const ::testing::TestParamInfo<pel::Size>& p) {
                             return std::to_string(int(p.param.width)) + "x" + std::to_string(int(p.param.height));
                         });

}  // namespace
