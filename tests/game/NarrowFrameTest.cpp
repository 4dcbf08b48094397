// Frames narrower than 3:4 show only the middle of the background. Every
// element the screen's edge would cut is moved inward until whole, and only
// those: on 768x1024 every element stands where its fractions put it, and on
// narrower frames an element that was whole stays, one that was cut ends with
// an edge just inside the screen. A sweep of every scene's elements finds none
// cut (but those the background's own edge cuts, and a carousel's pictures).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BaseScene.h"
#include "ChalkCuttingScene.h"
#include "Character.h"
#include "ClotheSelection.h"
#include "Clothe.h"
#include "DecorationScene.h"
#include "EndGameScene.h"
#include "ExitDialog.h"
#include "GameFixture.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"
#include "QuiboParentalGateX.h"
#include "ScreenEdge.h"
#include "SewingScene.h"
#include "TryroomScene.h"
#include "pel/scene/Sprite.h"
#include "pel/ui/Label.h"
#include "pel/ui/MenuItem.h"
#include "pel/ui/ScrollView.h"
#include "SceneQueries.h"

namespace {

using pel::Node;
using pel::Rect;
using pel::Size;
using pel::Vec2;

Rect worldBox(const Node* n) {
    const Size s = n->getContentSize();
    return n->nodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

struct Named {
    std::string name;
    Node* node;
    float partX;  // where the fractions put it, in its parent's space
    float sway = 0;  // how far it sways to the right once shown (world points)
};

struct SceneCase {
    const char* name;
    std::function<pel::Scene*()> make;
    // The scene's named elements and their places by fraction of the background.
    std::function<std::vector<Named>(BaseScene*)> named;
};

std::vector<Named> baseNamed(BaseScene* s) {
    const float bgW = s->backgroundSize.width;
    std::vector<Named> v = {{"menu button", s->menuButton, bgW * 0.17f}};
    if (s->nextButton) v.push_back({"next", s->nextButton, bgW * 0.8f, BaseScene::kNextSway});
    if (s->backButton) v.push_back({"back", s->backButton, bgW * 0.2f});
    return v;
}

const SceneCase kScenes[] = {
    {"main menu", [] { return MainMenuScene::scene(); },
     [](BaseScene* s) {
         auto* m = static_cast<MainMenuScene*>(s);
         return std::vector<Named>{{"play", m->playButton, s->backgroundSize.width * 0.35f}};
     }},
    {"princess selection", [] { return ModeSelectionScene::scene(); },
     [](BaseScene* s) {
         auto* m = static_cast<ModeSelectionScene*>(s);
         auto v = baseNamed(s);
         v.push_back({"right arrow", m->rightArrow, s->backgroundSize.width * 0.8f});
         v.push_back({"left arrow", m->leftArrow, s->backgroundSize.width * 0.2f});
         return v;
     }},
    {"cloth selection", [] { return ClotheSelection::scene(); }, baseNamed},
    {"chalk and scissors", [] { return ChalkCuttingScene::scene(); }, baseNamed},
    {"sewing", [] { return SewingScene::scene(); }, baseNamed},
    {"decoration", [] { return DecorationScene::scene(); }, baseNamed},
    {"try room", [] { return TryroomScene::scene(); }, baseNamed},
    {"end scene", [] { return EndGameScene::scene(); }, baseNamed},
};

class NarrowFrameTest : public gametest::GameTest, public ::testing::WithParamInterface<Size> {
protected:
    Size frameSize() const override { return GetParam(); }
    BaseScene* open(const SceneCase& c) { return dynamic_cast<BaseScene*>(enterScene(c.make)); }
    // The screen shows less than the scene's background is wide (narrower than 3:4).
    bool narrowFor(const BaseScene* s) { return h().director()->getWinSize().width < s->backgroundSize.width - 1; }
    // Every picture, label and button on stage (what a picture carries is
    // part of it), hidden ones included, since they show later where they
    // stand; the background's are looked at one by one; scroll views' content
    // is the view's.
    void elements(Node* n, std::vector<Node*>& out) {
        for (auto& c : n->getChildren()) {
            Node* k = c.get();
            if (dynamic_cast<pel::ScrollView*>(k)) continue;
            // A carousel's layer: its side pictures peek in from the edges.
            if (auto* colour = dynamic_cast<pel::LayerColor*>(k); colour && colour->getOpacity() == 0) continue;
            const bool element = dynamic_cast<pel::MenuItem*>(k) || dynamic_cast<pel::Label*>(k) ||
                                 dynamic_cast<pel::Sprite*>(k);
            if (element) out.push_back(k);
            if (!element || k == background_) elements(k, out);
        }
    }
    Node* background_ = nullptr;
};

TEST_P(NarrowFrameTest, OnlyWhatTheEdgeWouldCutMovesAndJustEnough) {
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.name);
        BaseScene* s = open(c);
        ASSERT_NE(s, nullptr);
        const float screenW = h().director()->getWinSize().width;
        const bool narrow = narrowFor(s);
        for (const Named& e : c.named(s)) {
            SCOPED_TRACE(e.name);
            ASSERT_NE(e.node, nullptr);
            const float x = e.node->getPositionX();
            if (!narrow) {
                EXPECT_FLOAT_EQ(x, e.partX);
                continue;
            }
            const Rect box = worldBox(e.node);
            EXPECT_GE(box.getMinX(), 0.0f);
            EXPECT_LE(box.getMaxX(), screenW);
            if (x == e.partX) continue;
            // Moved: towards the middle, and no further than to the margin.
            const bool leftHalf = e.partX < s->backgroundSize.width * 0.5f;
            EXPECT_EQ(x > e.partX, leftHalf);
            const float gap = leftHalf ? box.getMinX() : screenW - box.getMaxX();
            // The side margin, with room for the swing of one that pulses
            // and for the sway of one that sways.
            EXPECT_GE(gap, ScreenEdge::sideMargin(screenW) - 0.01f);
            EXPECT_LE(gap, ScreenEdge::sideMargin(screenW, box.size.width) + e.sway + 0.01f);
        }
        // No element anywhere in the scene is cut by the screen's edge.
        std::vector<Node*> all;
        background_ = s->background;
        const Rect bgBox = worldBox(s->background);
        elements(s, all);
        for (Node* n : all) {
            if (n == s->background) continue;
            const Rect box = worldBox(n);
            // Nothing to see, or wider than the screen (a shelf across the
            // whole background): moving cannot make it whole.
            if (box.size.width <= 0 || box.size.width > screenW) continue;
            if (box.getMaxX() <= 0 || box.getMinX() >= screenW) continue;  // parked off the screen
            // Cut by the background's own edge (a carousel's side picture): so on 3:4 frames too.
            if (box.getMinX() < bgBox.getMinX() - 0.5f || box.getMaxX() > bgBox.getMaxX() + 0.5f) continue;
            EXPECT_TRUE(box.getMinX() >= -0.01f && box.getMaxX() <= screenW + 0.01f)
                << h().dumpTree(n) << " spans " << box.getMinX() << ".." << box.getMaxX();
        }
    }
}

TEST_P(NarrowFrameTest, TheProgressBarComesToRestWhole) {
    BaseScene* s = open(kScenes[2]);
    ASSERT_NE(s, nullptr);
    const float screenW = h().director()->getWinSize().width;
    s->moveInProgressBar();
    h().stepSeconds(1.2f);
    const Rect box = worldBox(s->progressBar);
    EXPECT_GE(box.getMinX(), 0.0f);
    EXPECT_LE(box.getMaxX(), screenW);
    if (!narrowFor(s)) {
        EXPECT_NEAR(s->progressBar->getPositionX(), s->backgroundSize.width * 0.18f, 1e-3);
    }
}

// The sewing machine carries the dress under its needle: where the machine
// must move inward to be whole, the dress (at rest and along every path a
// press sends it on) moves with it, so the needle still runs along the seams.
TEST_P(NarrowFrameTest, TheSewingMachineMovesWithTheDressItCarries) {
    auto* s = dynamic_cast<SewingScene*>(open(kScenes[4]));
    ASSERT_NE(s, nullptr);
    const float screenW = h().director()->getWinSize().width;
    const float W = s->backgroundSize.width;
    for (const Node* part : {static_cast<Node*>(s->machineBottom), static_cast<Node*>(s->machineTop)}) {
        const Rect box = worldBox(part);
        EXPECT_GE(box.getMinX(), 0.0f);
        EXPECT_LE(box.getMaxX(), screenW);
    }
    EXPECT_FLOAT_EQ(s->machineTop->getPositionX(), s->machineBottom->getPositionX());
    if (screenW >= W - 1) {
        EXPECT_FLOAT_EQ(s->machineBottom->getPositionX(), 0.675f * W);
    }
    const auto needleToDress = [&] { return s->machineBottom->getPositionX() - s->clothContainer->getPositionX(); };
    EXPECT_NEAR(needleToDress(), (0.675f - 0.5f) * W, 1e-3f) << "at rest";

    h().stepSeconds(1.2f);  // the button is ready
    h().tap(h().worldOf(s->machineButton));
    h().stepSeconds(0.5f);  // the first leg: to (0.65, 0.6) of the background
    EXPECT_NEAR(needleToDress(), (0.675f - 0.65f) * W, 1.5f) << "after the first leg";
    h().stepSeconds(5.0f);  // the path's end: back to (0.5, 0.6)
    EXPECT_NEAR(needleToDress(), (0.675f - 0.5f) * W, 0.5f) << "after the path";
    EXPECT_NEAR(s->clothContainer->getPositionY(), 0.6f * s->backgroundSize.height, 0.5f);
}

// The four presses send the dress along paths towards the screen's sides:
// on a narrow screen it turns back where it would be cut, and stays whole
// at every frame. On 3:4 frames it follows its paths exactly (the sewing
// scene's own tests).
TEST_P(NarrowFrameTest, TheDressStaysWholeUnderTheNeedle) {
    auto* s = dynamic_cast<SewingScene*>(open(kScenes[4]));
    ASSERT_NE(s, nullptr);
    const float screenW = h().director()->getWinSize().width;
    h().stepSeconds(1.2f);
    int cut = 0;
    for (int press = 0; press < SewingScene::SeamCount; ++press) {
        SCOPED_TRACE("press " + std::to_string(press + 1));
        ASSERT_TRUE(s->machineButton->isEnabled());
        h().tap(h().worldOf(s->machineButton));
        for (int frame = 0; frame < 5 * 60; ++frame) {
            h().step();
            const Rect box = worldBox(s->dressHolder);
            if (box.getMinX() < -0.01f || box.getMaxX() > screenW + 0.01f) ++cut;
        }
    }
    EXPECT_EQ(cut, 0) << "frames with the dress cut by the screen's edge";
}

// A title across the top must not end up under the corner menu's button once
// that was moved inward: it takes the band beside the button (smaller when it
// must), whole on the screen. On 3:4 frames no title moves or shrinks.
TEST_P(NarrowFrameTest, TitlesStayClearOfTheMenuButton) {
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.name);
        BaseScene* s = open(c);
        ASSERT_NE(s, nullptr);
        const float screenW = h().director()->getWinSize().width;
        const bool narrow = narrowFor(s);
        for (const auto& child : s->background->getChildren()) {
            auto* title = dynamic_cast<pel::Label*>(child.get());
            if (!title) continue;
            SCOPED_TRACE(title->getString());
            if (!narrow) {
                EXPECT_FLOAT_EQ(title->getScaleX(), 1.0f);
                continue;
            }
            const Rect box = worldBox(title);
            EXPECT_FALSE(box.intersectsRect(worldBox(s->menuButton)))
                << box.getMinX() << ".." << box.getMaxX() << " under the button";
            // Clear of the edge too, by a margin that reads as one beside text of its size.
            const float margin = ScreenEdge::kTitleMargin * box.size.height - 0.01f;
            EXPECT_GE(box.getMinX(), margin);
            EXPECT_LE(box.getMaxX(), screenW - margin);
        }
    }
}

// The exit dialog's picture and the parental gate's panel are drawn wider
// than the narrowest phones, where no move makes them whole: they are scaled
// down to fit between the margins, and keep their size wherever they fit.
TEST_P(NarrowFrameTest, DialogsFitTheScreen) {
    BaseScene* s = open(kScenes[0]);
    ASSERT_NE(s, nullptr);
    const float screenW = h().director()->getWinSize().width;
    auto* dialog = ExitDialog::create(nullptr, "", nullptr);
    auto* gate = QuiboParentalGateX::create(nullptr, nullptr, nullptr);
    s->addChild(dialog, 1000);
    s->addChild(gate, 1001);
    h().stepSeconds(2.0f);
    const struct {
        const char* name;
        Node* panel;
    } panels[] = {{"exit dialog picture", testsupport::findNode<pel::Sprite>(dialog)},
                  {"gate panel", gate->panelBackground}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.name);
        ASSERT_NE(p.panel, nullptr);
        const float drawnW = p.panel->getContentSize().width * p.panel->getScaleX();
        const float margin = ScreenEdge::sideMargin(screenW);
        if (drawnW <= screenW - 2 * margin && p.panel->getScaleX() == 1.0f) continue;  // fits as drawn
        const Rect box = worldBox(p.panel);
        EXPECT_NEAR(box.size.width, screenW - 2 * margin, 0.5f);
        EXPECT_GE(box.getMinX(), 0.0f);
        EXPECT_LE(box.getMaxX(), screenW);
        EXPECT_FLOAT_EQ(p.panel->getScaleX(), p.panel->getScaleY());
    }
    if (!narrowFor(s)) {  // a 3:4 frame or wider
        for (const auto& p : panels) EXPECT_FLOAT_EQ(p.panel->getScaleX(), 1.0f) << p.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, NarrowFrameTest,
                         ::testing::Values(Size(768, 1024), Size(720, 1280), Size(1080, 2340)),
                         [](const ::testing::TestParamInfo<Size>& p) {
                             return std::to_string(int(p.param.width)) + "x" + std::to_string(int(p.param.height));
                         });

}  // namespace
