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
#include "SewingScene.h"
#include "TryroomScene.h"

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

INSTANTIATE_TEST_SUITE_P(Frames, LayoutRulesTest, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<Size>& p) { return frameName(p.param); });

}  // namespace
