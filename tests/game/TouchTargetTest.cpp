// Every button a child can press is big enough for a finger: at least 96 px
// wide and tall on a 768x1024 frame at its smallest, that is with every pulse,
// strip squash and scale of its parents applied. Each scene is entered and run
// for a few seconds of frames while the smallest box of each of its menu items
// (strip items of every category, hidden corner-menu buttons and the next
// button included) is recorded, with the whole area its pulse covers: no two
// buttons of one layer on screen together share ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BaseScene.h"
#include "ChalkCuttingScene.h"
#include "ClotheSelection.h"
#include "DecorationScene.h"
#include "EndGameScene.h"
#include "GameFixture.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"
#include "SewingScene.h"
#include "TryroomScene.h"
#include "pel/media/Texture.h"
#include "pel/scene/Sprite.h"
#include "pel/ui/Menu.h"
#include "pel/ui/MenuItem.h"
#include "pel/ui/ScrollView.h"

namespace {

using pel::Node;
using pel::Rect;
using pel::Size;

constexpr float kSmallestTarget = 96.0f;  // px on a 768x1024 frame
constexpr float kSettleSeconds = 2.5f;    // entrances (a frame growing in, a panel sliding down) are over
constexpr float kWatchSeconds = 3.0f;     // longer than every pulse's period

struct Seen {
    std::string what;
    float w = 1e9f, h = 1e9f;                        // smallest, px
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;  // the whole area it covers, world points
    bool shown = false;                               // on screen in the last frame watched
    const Node* layer = nullptr;                      // the scene, dialog or panel it belongs to
};

// The layer (not a menu) a button belongs to: a scene's own, a dialog's or a
// panel's. A panel's buttons over the scene's take precedence by design.
const Node* layerOf(const Node* n) {
    for (n = n->getParent(); n; n = n->getParent())
        if (dynamic_cast<const pel::Layer*>(n) && !dynamic_cast<const pel::Menu*>(n)) return n;
    return nullptr;
}

// Visible with all its parents, and, inside a scroll view, within its window.
bool onScreen(const pel::MenuItem* item) {
    for (const Node* n = item; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        if (auto* view = dynamic_cast<const pel::ScrollView*>(n); view && !view->isNodeVisible(item)) return false;
    }
    return true;
}

// The part of an item's world box a touch can reach: inside every clipping
// scroll view it sits in (touches outside a view's window are not its
// items'). Empty when none is.
Rect reachable(const pel::MenuItem* item, Rect box) {
    for (const Node* n = item->getParent(); n; n = n->getParent()) {
        auto* view = dynamic_cast<const pel::ScrollView*>(n);
        if (!view || !view->isClippingToBounds()) continue;
        const Rect w = view->getViewRectInWorld();
        const float x0 = std::max(box.getMinX(), w.getMinX()), x1 = std::min(box.getMaxX(), w.getMaxX());
        const float y0 = std::max(box.getMinY(), w.getMinY()), y1 = std::min(box.getMaxY(), w.getMaxY());
        box = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    return box;
}

// Whether two areas share more than a hairline.
bool overlap(const Seen& a, const Seen& b) {
    constexpr float kHairline = 0.5f;
    return std::min(a.maxX, b.maxX) - std::max(a.minX, b.minX) > kHairline &&
           std::min(a.maxY, b.maxY) - std::max(a.minY, b.minY) > kHairline;
}

// A menu item's name for the failure message: its picture, else its place in the tree.
std::string nameOf(pel::MenuItem* item) {
    if (auto* image = dynamic_cast<pel::MenuItemSprite*>(item)) {
        if (auto* sprite = dynamic_cast<pel::Sprite*>(image->getNormalImage()); sprite && sprite->getTexture())
            return sprite->getTexture()->getPath();
    }
    std::ostringstream s;
    s << "menu item at (" << item->getPositionX() << ", " << item->getPositionY() << ")";
    return s.str();
}

void collect(Node* n, std::vector<pel::MenuItem*>& out) {
    for (auto& c : n->getChildren()) {
        if (auto* item = dynamic_cast<pel::MenuItem*>(c.get())) out.push_back(item);
        collect(c.get(), out);
    }
}

struct SceneCase {
    const char* name;
    std::function<pel::Scene*()> make;
    // Switches the scene to its other strips in turn (a category button's
    // handler); each is watched like the first.
    std::vector<std::function<void(Node*)>> alsoShow;
};

const SceneCase kScenes[] = {
    {"main menu", [] { return MainMenuScene::scene(); }, {}},
    {"princess selection", [] { return ModeSelectionScene::scene(); }, {}},
    {"cloth selection", [] { return ClotheSelection::scene(); }, {}},
    {"chalk and scissors", [] { return ChalkCuttingScene::scene(); }, {}},
    {"sewing", [] { return SewingScene::scene(); }, {}},
    {"decoration",
     [] { return DecorationScene::scene(); },
     {[](Node* l) { static_cast<DecorationScene*>(l)->onPatternButtonCallback(nullptr); },
      [](Node* l) { static_cast<DecorationScene*>(l)->onEmbalishmentButtonCallbackCallback(nullptr); }}},
    {"try room",
     [] { return TryroomScene::scene(); },
     {[](Node* l) { static_cast<TryroomScene*>(l)->onTiaraButtonCallback(nullptr); }}},
    // The share button asks a grown-up first: the gate's keys.
    {"end scene", [] { return EndGameScene::scene(); },
     {[](Node* l) { static_cast<EndGameScene*>(l)->shareButtonCallback(); }}},
};

class TouchTargetTest : public gametest::GameTest {
protected:
    Node* open(const SceneCase& c) {
        Node* layer = enterScene(c.make);
        h().stepSeconds(0.6f);
        return layer;
    }
    // Lets the scene settle, then runs the frames and keeps each item's
    // smallest on-screen box, in px, and the whole area its pulse covers.
    void watch(std::map<pel::MenuItem*, Seen>& seen) {
        h().stepSeconds(kSettleSeconds);
        const float pxPerPoint = frameSize().height / h().director()->getWinSize().height;
        for (float t = 0; t < kWatchSeconds; t += pel::testkit::kFrame) {
            std::vector<pel::MenuItem*> items;
            collect(h().scene(), items);
            for (pel::MenuItem* item : items) {
                const Size s = item->getContentSize();
                const Rect box = item->nodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
                Seen& m = seen[item];
                if (m.what.empty()) m.what = nameOf(item);
                m.w = std::min(m.w, box.size.width * pxPerPoint);
                m.h = std::min(m.h, box.size.height * pxPerPoint);
                // Its ground is what a finger can reach of it: a strip's item
                // only inside its view's window.
                const Rect ground = reachable(item, box);
                if (ground.size.width > 0 && ground.size.height > 0) {
                    m.minX = std::min(m.minX, ground.getMinX());
                    m.minY = std::min(m.minY, ground.getMinY());
                    m.maxX = std::max(m.maxX, ground.getMaxX());
                    m.maxY = std::max(m.maxY, ground.getMaxY());
                }
                m.shown = onScreen(item);
                m.layer = layerOf(item);
            }
            h().step();
        }
    }
    // Opens the scene, then watch() on it as it opens and on each of its
    // other strips in turn. Items of a strip that is taken down are gone when
    // the next is watched: each pass stands on its own.
    std::vector<std::map<pel::MenuItem*, Seen>> watchEvery(const SceneCase& c) {
        Node* layer = open(c);
        if (!layer) {
            ADD_FAILURE() << "no layer";
            return {};
        }
        std::vector<std::map<pel::MenuItem*, Seen>> passes(1);
        watch(passes.back());
        for (const auto& show : c.alsoShow) {
            show(layer);
            passes.emplace_back();
            watch(passes.back());
        }
        return passes;
    }
};

TEST_F(TouchTargetTest, EveryButtonIsFingerSizedAtItsSmallest) {
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.name);
        const auto passes = watchEvery(c);
        size_t checked = 0;
        for (const auto& pass : passes) {
            for (const auto& [item, m] : pass) {
                EXPECT_GE(m.w, kSmallestTarget) << m.what << " is " << m.w << " px wide at its smallest";
                EXPECT_GE(m.h, kSmallestTarget) << m.what << " is " << m.h << " px tall at its smallest";
                ++checked;
            }
        }
        EXPECT_GT(checked, 0u) << "no buttons found";
    }
}

// Two buttons of one layer on screen together never share ground: a tap
// meant for one would reach the other. Each button's whole pulse is taken.
TEST_F(TouchTargetTest, NoTwoButtonsOnScreenOverlap) {
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.name);
        const auto passes = watchEvery(c);
        for (const auto& pass : passes) {
            std::vector<const Seen*> shown;
            for (const auto& entry : pass)
                if (entry.second.shown) shown.push_back(&entry.second);
            for (size_t i = 0; i < shown.size(); ++i)
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(shown[i]->layer == shown[j]->layer && overlap(*shown[i], *shown[j]))
                        << shown[i]->what << " and " << shown[j]->what;
        }
    }
}

// The exit dialog, as the device's back key opens it on the main menu.
TEST_F(TouchTargetTest, ExitDialogButtonsAreFingerSized) {
    ASSERT_NE(open(kScenes[0]), nullptr);
    h().backKey();
    std::map<pel::MenuItem*, Seen> seen;
    watch(seen);
    size_t dialogButtons = 0;
    for (const auto& [item, m] : seen) {
        if (m.what.find("Popup/") == std::string::npos) continue;
        ++dialogButtons;
        EXPECT_GE(m.w, kSmallestTarget) << m.what << " is " << m.w << " px wide at its smallest";
        EXPECT_GE(m.h, kSmallestTarget) << m.what << " is " << m.h << " px tall at its smallest";
    }
    EXPECT_EQ(dialogButtons, 2u) << "the back key opened no exit dialog with yes and no";
}

}  // namespace
