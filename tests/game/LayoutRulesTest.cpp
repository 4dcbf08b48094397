// The layout rules, read off the layout report at the five frame shapes a
// player's device has (a 3:4 tablet, a 10:16 tablet, a 9:16 phone, the 9:19.5
// and 9:20 phones): every scene is entered, left to settle, and watched for a
// few seconds of its pulses.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "ChalkCuttingScene.h"
#include "ClotheSelection.h"
#include "DecorationScene.h"
#include "EndGameScene.h"
#include "GameFixture.h"
#include "LayoutReport.h"
#include "LayoutRules.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"
#include "QuiboParentalGateX.h"
#include "SceneQueries.h"
#include "SewingScene.h"
#include "TryroomScene.h"
#include "pel/scene/Sprite.h"

namespace {

using pel::Size;

const Size kFrames[] = {Size(768, 1024), Size(1200, 1920), Size(720, 1280), Size(1080, 2340), Size(1440, 3200)};

std::string frameName(Size s) { return std::to_string(int(s.width)) + "x" + std::to_string(int(s.height)); }

constexpr float kSettleSeconds = 2.5f;  // entrances are over
constexpr float kWatchSeconds = 3.0f;   // longer than every pulse's period

class LayoutRulesTest : public gametest::GameTest, public ::testing::WithParamInterface<Size> {
protected:
    Size frameSize() const override { return GetParam(); }
    layout::Report report() { return layout::describe(h().scene(), frameSize(), 0); }
    // Watches the running scene: every report of the while, and the ground
    // each target covered.
    std::vector<layout::Report> watch(std::map<std::string, layout::Box>& ground) {
        std::vector<layout::Report> seen;
        h().stepSeconds(kSettleSeconds);
        for (float t = 0; t < kWatchSeconds; t += 6 * pel::testkit::kFrame) {
            seen.push_back(report());
            layoutrules::spread(seen.back(), ground);
            h().step(6);
        }
        return seen;
    }
};

// The main menu's star (after a finished dress) has a place of its own: it
// shares no ground with play, the gift or Parents through all their pulses,
// and keeps clear of the screen's sides.
TEST_P(LayoutRulesTest, TheMainMenusStarHasAPlaceOfItsOwn) {
    gm()->gameCompleted = true;
    ASSERT_NE(enterScene([] { return MainMenuScene::scene(); }), nullptr);
    std::map<std::string, layout::Box> ground;
    const auto seen = watch(ground);
    ASSERT_TRUE(ground.count("rate")) << "no star shown";
    EXPECT_TRUE(layoutrules::overlapping(ground).empty()) << layoutrules::lines(layoutrules::overlapping(ground));
    for (const auto& r : seen) {
        for (const auto& t : r.targets) {
            if (t.name != "rate") continue;
            EXPECT_GE(t.rect.x, layoutrules::kEdgeShare * r.size.width);
            EXPECT_LE(t.rect.right(), r.size.width * (1 - layoutrules::kEdgeShare));
        }
    }
}

struct SceneCase {
    const char* name;
    std::function<pel::Scene*()> make;
    // Switches the scene to its other strips in turn; each is watched too.
    std::vector<std::function<void(pel::Node*)>> alsoShow;
};

const SceneCase kScenes[] = {
    {"main menu", [] { return MainMenuScene::scene(); }, {}},
    {"princess selection", [] { return ModeSelectionScene::scene(); }, {}},
    {"cloth selection", [] { return ClotheSelection::scene(); }, {}},
    {"chalk and scissors", [] { return ChalkCuttingScene::scene(); }, {}},
    {"sewing", [] { return SewingScene::scene(); }, {}},
    {"decoration",
     [] { return DecorationScene::scene(); },
     {[](pel::Node* l) { static_cast<DecorationScene*>(l)->onPatternButtonCallback(nullptr); },
      [](pel::Node* l) { static_cast<DecorationScene*>(l)->onEmbalishmentButtonCallbackCallback(nullptr); }}},
    {"try room",
     [] { return TryroomScene::scene(); },
     {[](pel::Node* l) { static_cast<TryroomScene*>(l)->onTiaraButtonCallback(nullptr); }}},
    {"end scene", [] { return EndGameScene::scene(); }, {}},
};

// Every button, tool, item and text of every scene stays 2 % of the
// frame's width clear of its sides, through the pulses; each target is
// finger-sized at the frame's scale.
TEST_P(LayoutRulesTest, EveryScenesTargetsAndTextsKeepClearOfTheSidesAndAreFingerSized) {
    gm()->gameCompleted = true;  // the main menu's star shows as well
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.name);
        pel::Node* layer = enterScene(c.make);
        ASSERT_NE(layer, nullptr);
        std::vector<std::function<void(pel::Node*)>> passes = {[](pel::Node*) {}};
        passes.insert(passes.end(), c.alsoShow.begin(), c.alsoShow.end());
        for (const auto& show : passes) {
            show(layer);
            std::map<std::string, layout::Box> ground;
            std::vector<std::string> near, small;
            // One line for each offender, as first seen.
            auto keep = [](std::vector<std::string>& out, const std::string& scene, const std::string& line) {
                const std::string who = scene + ": " + line.substr(0, line.find(" at ["));
                for (const auto& o : out)
                    if (o.rfind(who + " at [", 0) == 0) return;
                out.push_back(scene + ": " + line);
            };
            for (const auto& r : watch(ground)) {
                for (auto& l : layoutrules::nearTheSides(r)) keep(near, r.scene, l);
                for (auto& l : layoutrules::tooSmall(r)) keep(small, r.scene, l);
            }
            EXPECT_TRUE(near.empty()) << layoutrules::lines(near);
            EXPECT_TRUE(small.empty()) << layoutrules::lines(small);
        }
    }
}

// The parental gate as the end scene's share button opens it (the scene
// draws it larger), and the exit dialog as the back key opens it on the
// main menu: each panel fits the visible width with the side margin, and
// what it shows keeps clear of the sides.
TEST_P(LayoutRulesTest, TheGateAndTheExitDialogFitTheVisibleWidth) {
    const float W = frameSize().width, margin = layoutrules::kEdgeShare * W - 0.5f;
    auto expectFits = [&](const pel::Node* panel, const char* what) {
        ASSERT_NE(panel, nullptr) << what;
        const Size s = panel->getContentSize();
        const pel::Rect box = panel->nodeToWorldTransform().applyToRect(pel::Rect(0, 0, s.width, s.height));
        EXPECT_GE(box.getMinX(), margin) << what;
        EXPECT_LE(box.getMaxX(), W - margin) << what;
        const auto near = layoutrules::nearTheSides(report());
        EXPECT_TRUE(near.empty()) << what << layoutrules::lines(near);
    };
    auto* end = static_cast<EndGameScene*>(enterScene([] { return EndGameScene::scene(); }));
    ASSERT_NE(end, nullptr);
    h().stepSeconds(2.0f);
    h().tap(pel::testkit::Harness::worldOf(end->shareButton));
    h().stepSeconds(2.0f);
    ASSERT_TRUE(end->parentalGate);
    EXPECT_EQ(report().scene, "end/gate");
    expectFits(end->parentalGate->panelBackground, "gate panel");

    auto* menu = static_cast<MainMenuScene*>(enterScene([] { return MainMenuScene::scene(); }));
    ASSERT_NE(menu, nullptr);
    h().stepSeconds(1.0f);
    h().backKey();
    h().stepSeconds(1.5f);
    ASSERT_NE(menu->exitDialog, nullptr);
    EXPECT_EQ(report().scene, "menu/exit");
    const pel::Sprite* picture = testsupport::findNode<pel::Sprite>(menu->exitDialog);
    expectFits(picture, "exit dialog picture");
    // Its question reads inside the panel's border.
    const Size ps = picture->getContentSize();
    const pel::Rect panel = picture->nodeToWorldTransform().applyToRect(pel::Rect(0, 0, ps.width, ps.height));
    const float inset = 0.05f * panel.size.width;
    bool asked = false;
    for (const auto& l : report().labels) {
        if (l.text != "Do you want to quit ?") continue;
        asked = true;
        EXPECT_GE(l.rect.x, panel.getMinX() + inset);
        EXPECT_LE(l.rect.right(), panel.getMaxX() - inset);
    }
    EXPECT_TRUE(asked);
}

INSTANTIATE_TEST_SUITE_P(Frames, LayoutRulesTest, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<Size>& p) { return frameName(p.param); });

}  // namespace
