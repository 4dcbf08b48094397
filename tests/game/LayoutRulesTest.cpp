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
#include "CrossPromo.h"
#include "EndGameScene.h"
#include "FreeGamePromoScene.h"
#include "GameFixture.h"
#include "LayoutReport.h"
#include "LayoutRules.h"
#include "AlbumScene.h"
#include "BaseScene.h"
#include "MainMenuScene.h"
#include "LoadingScene.h"
#include "ModeSelectionScene.h"
#include "PlayGameScene.h"
#include "QuiboParentalGateX.h"
#include "SceneQueries.h"
#include "SewingScene.h"
#include "TryroomScene.h"
#include "pel/media/Texture.h"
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

pel::Scene* inScene(pel::Layer* layer) {
    pel::Scene* s = pel::Scene::create();
    if (layer) s->addChild(layer);
    return s;
}

// `n` promoted games, none installed, with the built-in icons.
pel::Array* promotedGames(int n) {
    pel::Array* a = pel::Array::create();
    for (int k = 1; k <= n; ++k) {
        const std::string icon = "CrossPromoX/cpx_icon_" + std::to_string(k) + ".png";
        const std::string id = "com.example.game" + std::to_string(k);
        a->addObject(CrossPromo::create(k, ("Game" + std::to_string(k)).c_str(), icon.c_str(), icon.c_str(),
                                        ("market://details?id=" + id).c_str(), "", id.c_str()));
    }
    return a;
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
    {"album", [] { return AlbumScene::scene(); }, {}},
    {"loading", [] { return inScene(LoadingScene::create(MainMenuScene::create())); }, {}},
    {"free game promotion", [] { return inScene(FreeGamePromoScene::create(MainMenuScene::create())); }, {}},
    {"promoted games", [] { return inScene(PlayGameScene::create(MainMenuScene::create(), promotedGames(3))); },
     {}},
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
            std::vector<std::string> near, small, unreadable;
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
                for (auto& l : layoutrules::tooSmallToRead(r)) keep(unreadable, r.scene, l);
            }
            EXPECT_TRUE(near.empty()) << layoutrules::lines(near);
            EXPECT_TRUE(small.empty()) << layoutrules::lines(small);
            EXPECT_TRUE(unreadable.empty()) << layoutrules::lines(unreadable);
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
        const auto unreadable = layoutrules::tooSmallToRead(report());
        EXPECT_TRUE(unreadable.empty()) << what << layoutrules::lines(unreadable);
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

// On a phone the tools a finger drags stop at the screen's sides, the margin
// kept, wherever the finger goes: its narrow screen is soon crossed. A 3:4
// frame shows the tool wherever the finger leads it, as it always has.
struct ToolCase {
    const char* name;
    std::function<pel::Scene*()> make;
    // Takes the scene to where the tool is in the finger's reach: the tool.
    std::function<pel::Node*(pel::Node*)> bring;
};

const ToolCase kTools[] = {
    {"spray bottle", [] { return ClotheSelection::scene(); },
     [](pel::Node* l) {
         auto* s = static_cast<ClotheSelection*>(l);
         s->resumeAt(ClotheSelection::kSpraying, true);
         return static_cast<pel::Node*>(s->sprayBottle);
     }},
    {"iron", [] { return ClotheSelection::scene(); },
     [](pel::Node* l) {
         auto* s = static_cast<ClotheSelection*>(l);
         s->resumeAt(ClotheSelection::kIroning, true);
         return static_cast<pel::Node*>(s->iron);
     }},
    {"chalk", [] { return ChalkCuttingScene::scene(); },
     [](pel::Node* l) { return static_cast<pel::Node*>(static_cast<ChalkCuttingScene*>(l)->chalk); }},
    {"scissors", [] { return ChalkCuttingScene::scene(); },
     [](pel::Node* l) {
         auto* s = static_cast<ChalkCuttingScene*>(l);
         s->mode = ChalkCuttingScene::kCutting;
         s->bringScissors();
         return static_cast<pel::Node*>(s->scissors);
     }},
};

TEST_P(LayoutRulesTest, DraggedToolsStopAtTheScreensSides) {
    const float W = h().director()->getWinSize().width;
    const float margin = layoutrules::kEdgeShare * W - 0.5f;
    const bool phone = frameSize().width < 0.75f * frameSize().height - 0.5f;
    for (const ToolCase& c : kTools) {
        SCOPED_TRACE(c.name);
        pel::Node* layer = enterScene(c.make);
        ASSERT_NE(layer, nullptr);
        pel::Node* tool = c.bring(layer);
        ASSERT_NE(tool, nullptr);
        h().stepSeconds(2.5f);  // come to rest
        const pel::Vec2 rest = pel::testkit::Harness::worldOf(tool);
        h().touchDown(rest);
        h().step();
        bool reachedTheSide = false;
        // Up into the band the tools answer in, then to either side and back.
        const float y = 0.45f * h().director()->getWinSize().height;
        pel::Vec2 from = rest;
        for (const pel::Vec2 to : {pel::Vec2(rest.x, y), pel::Vec2(0, y), pel::Vec2(W, y), pel::Vec2(0, y)}) {
            pel::Vec2 at = from;
            for (int k = 1; k <= 12; ++k) {
                at = from + (to - from) * (k / 12.0f);
                h().touchMove(at);
                h().step();
                const Size ts = tool->getContentSize();
                const pel::Rect box = tool->nodeToWorldTransform().applyToRect(pel::Rect(0, 0, ts.width, ts.height));
                reachedTheSide |= box.getMinX() < margin || box.getMaxX() > W - margin;
                if (!phone) continue;
                ASSERT_GE(box.getMinX(), margin) << "finger at " << at.x;
                ASSERT_LE(box.getMaxX(), W - margin) << "finger at " << at.x;
            }
            from = to;
        }
        h().touchUp(rest);
        EXPECT_EQ(reachedTheSide, !phone);
    }
}

// The main menu and the sewing room have pictures of their own for phones
// (the dress form stands whole beside the play button, the floor holds the
// room's things where the side shelves are out of view); a 3:4 frame shows
// the scenes' own. Either is the size the scene's fractions are taken of.
TEST_P(LayoutRulesTest, PhonesShowTheBackgroundsDrawnForThem) {
    const bool phone = frameSize().width < 0.75f * frameSize().height - 0.5f;
    struct Case {
        std::function<pel::Scene*()> make;
        const char* own;
    } cases[] = {{[] { return MainMenuScene::scene(); }, "Images/1_MainMenu/bg_mainmenu.png"},
                 {[] { return ClotheSelection::scene(); }, "Images/3_ClothSelection/bg_cloth_selection.png"},
                 {[] { return SewingScene::scene(); }, "Images/3_ClothSelection/bg_cloth_selection.png"},
                 {[] { return ChalkCuttingScene::scene(); }, "Images/3_ClothSelection/bg_cloth_selection.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        auto* s = dynamic_cast<BaseScene*>(enterScene(c.make));
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->background->getTexture(), nullptr);
        const std::string shown = s->background->getTexture()->getPath();
        EXPECT_EQ(shown.find("Images/Phone/") != std::string::npos, phone) << shown;
        EXPECT_NE(shown.find(std::string(c.own).substr(7)), std::string::npos) << shown;
        pel::Sprite* own = pel::Sprite::create(c.own);
        EXPECT_EQ(s->backgroundSize.width, own->getContentSize().width);
        EXPECT_EQ(s->backgroundSize.height, own->getContentSize().height);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, LayoutRulesTest, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<Size>& p) { return frameName(p.param); });

}  // namespace
