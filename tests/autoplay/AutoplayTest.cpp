// The autoplay player through the harness with the null renderer: whole
// rounds of the game, what they leave behind, the choices they make, and a
// step that does not move on.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Album.h"
#include "AutoplayHarness.h"
#include "GameFixture.h"
#include "LeavingWatch.h"
#include "MainMenuScene.h"
#include "SceneQueries.h"
#include "pel/actions/ActionManager.h"
#include "pel/base/Ref.h"
#include "pel/media/Texture.h"
#include "pel/scene/Transition.h"
#include "pel/services/Settings.h"
#include "pel/ui/Menu.h"

namespace {

using autoplay::Autoplay;

// What is alive in the engine at one moment.
struct Census {
    long objects = 0;
    size_t textures = 0;
    size_t nodesWithActions = 0;

    static Census now() {
        Census c;
        c.objects = pel::Ref::liveObjects();
        c.textures = pel::TextureCache::getInstance()->count();
        c.nodesWithActions = pel::Director::getInstance()->getActionManager()->targetCount();
        return c;
    }
    bool operator==(const Census& o) const {
        return std::tie(objects, textures, nodesWithActions) == std::tie(o.objects, o.textures, o.nodesWithActions);
    }
};

std::ostream& operator<<(std::ostream& out, const Census& c) {
    return out << c.objects << " objects, " << c.textures << " textures, " << c.nodesWithActions
               << " nodes with actions";
}

// What the player chose in a round, as the game manager and the record keep it.
using Dress = std::tuple<const void*, const void*, const void*, const void*, const void*, const void*, const void*>;

class AutoplayTest : public gametest::GameTest {
protected:
    void TearDown() override {
        game_.reset();
        GameTest::TearDown();
    }
    void launch() { game_ = std::make_unique<testsupport::LaunchedGame>(frameSize()); }
    Dress dress() {
        Player* p = gm()->player.get();
        return Dress(gm()->selectedCharacter.get(), p->selectedCloth.get(), p->selectedThread.get(),
                     p->selectedPattern.get(), p->selectedEmbellishment.get(), p->selectedTiara.get(),
                     p->selectedJewellery.get());
    }

    std::unique_ptr<testsupport::LaunchedGame> game_;
};

// 20 rounds played with real touches; each round ends in the album, with
// its dress first, and back on the main menu. Whatever round 1 left alive is
// all that is alive after round 20.
TEST_F(AutoplayTest, TwentyRoundsLeaveNothingBehind) {
    launch();
    std::vector<Census> census;
    std::vector<Dress> dresses;
    Autoplay player(20, testsupport::harnessIo(h()));
    player.onRoundEnd = [&](int) {
        census.push_back(Census::now());
        dresses.push_back(dress());
    };
    // The end scene's dress stays on offer (the menu's continue button) until
    // the album's worker has it on disk, which takes what the machine takes:
    // each round waits for it as the end scene goes, so the menu each census
    // sees is the same on a fast machine and a slow one.
    std::string lastStep;
    for (long frame = 0; frame < 20L * 400 * 60; ++frame) {
        player.beforeFrame();
        h().step();
        if (player.step() != lastStep) {
            lastStep = player.step();
            if (lastStep == "replay") Album::getInstance()->finish();
        }
        if (!player.afterFrame()) break;
    }
    ASSERT_TRUE(player.finished()) << player.failure() << "\n" << testsupport::lastLogLines(40);
    ASSERT_EQ(census.size(), 20u);
    EXPECT_EQ(census.back(), census.front());
    // Every round its own dress: no two rounds in a row alike, all three princesses.
    std::set<const void*> princesses;
    for (size_t i = 0; i < dresses.size(); ++i) {
        princesses.insert(std::get<0>(dresses[i]));
        if (i > 0) {
            EXPECT_NE(dresses[i], dresses[i - 1]) << "rounds " << i << " and " << i + 1;
        }
    }
    EXPECT_EQ(princesses.size(), 3u);
    // One screenshot per step of every round, from the main menu to the album.
    const std::vector<std::string> steps = {"menu", "princess", "cloth",   "spray", "iron",   "chalk", "cut",
                                            "sew",  "decorate", "tryroom", "end",   "replay", "album"};
    ASSERT_EQ(player.shots().size(), 20 * steps.size());
    EXPECT_EQ(player.shots().front(), "r01-01-menu");
    for (size_t r = 0; r < 20; ++r)
        for (size_t s = 0; s < steps.size(); ++s) {
            const std::string& name = player.shots()[r * steps.size() + s];
            EXPECT_NE(name.find(steps[s]), std::string::npos) << name;
            EXPECT_EQ(name.rfind("r" + std::string(r + 1 < 10 ? "0" : "") + std::to_string(r + 1), 0), 0u) << name;
        }
}

// A scene that leaves takes the pictures only it drew with it, and those
// the next scene draws too stay the same textures (not decoded again): at
// the first frame each step's scene runs on its own (its transition over),
// the picture of the step before is gone or still the one it was.
TEST_F(AutoplayTest, EachSceneLeavesWithThePicturesOnlyItUsed) {
    struct Change {
        std::string step;      // the step whose scene has just come in
        const char* gone;      // drawn by the scene before only
        const char* kept;      // drawn by both (null: none checked)
    };
    const std::vector<Change> changes = {
        {"princess", "Images/1_MainMenu/bg_mainmenu.png", nullptr},
        {"cloth", "Images/2_CharacterSelection/bg_character_selection.png", nullptr},
        {"chalk", "Images/3_ClothSelection/grid_bg.png", "Images/3_ClothSelection/bg_cloth_selection.png"},
        {"sew", "Images/5_ChalkSewingCutting/ChalkLines/top_left.png", "Images/3_ClothSelection/bg_cloth_selection.png"},
        {"decorate", "Images/5_ChalkSewingCutting/Machine/machine_top.png", nullptr},
    };
    launch();
    auto* cache = pel::TextureCache::getInstance();
    auto* director = pel::Director::getInstance();
    Autoplay player(1, testsupport::harnessIo(h()));
    std::map<std::string, const pel::Texture*> before;  // the pictures of `changes` as the scene before had them
    std::vector<std::string> seen;
    size_t next = 0;
    for (long frame = 0; frame < 400L * 60; ++frame) {
        player.beforeFrame();
        h().step();
        const bool more = player.afterFrame();
        const bool settled = !dynamic_cast<pel::TransitionScene*>(director->getRunningScene());
        if (next < changes.size() && player.step() == changes[next].step && settled) {
            const Change& c = changes[next++];
            seen.push_back(c.step);
            EXPECT_EQ(cache->textureForKey(c.gone), nullptr) << c.gone << " outlives its scene into " << c.step;
            ASSERT_NE(before[c.gone], nullptr) << c.gone << " was not drawn before " << c.step;
            if (c.kept) {
                EXPECT_NE(cache->textureForKey(c.kept), nullptr) << c.kept << " in " << c.step;
                EXPECT_EQ(cache->textureForKey(c.kept), before[c.kept]) << c.kept << " made again for " << c.step;
            }
        }
        for (const Change& c : changes)
            for (const char* path : {c.gone, c.kept})
                if (path && next < changes.size() && settled && player.step() != changes[next].step)
                    if (pel::Texture* t = cache->textureForKey(path)) before[path] = t;
        if (!more) break;
    }
    ASSERT_TRUE(player.finished()) << player.failure();
    EXPECT_EQ(seen.size(), changes.size());
}

// Wherever a gate opens the player meets it: the share every round, and in
// a later run of the app the rate prompt of the second end scene. Every
// second gate a grown-up answers, the others are cancelled; only the
// answered ones leave the app, each once.
TEST_F(AutoplayTest, MeetsEveryGateAndAGrownUpAnswersEverySecondOne) {
    launch();
    gm()->isAfterFirstSession = true;
    pel::Settings::getInstance()->setIntegerForKey("GameSessionCount", 0);
    testsupport::LeavingWatch watch(java_);
    Autoplay player(3, testsupport::harnessIo(h()));
    testsupport::playUntilDone(h(), player, 3L * 400 * 60);
    ASSERT_TRUE(player.finished()) << player.failure() << "\n" << testsupport::lastLogLines(40);
    // Round 1 share (cancelled); round 2 rate prompt (answered) and share
    // (cancelled); round 3 share (answered).
    EXPECT_EQ(player.gatesMet(), 4);
    EXPECT_EQ(player.gatesAnswered(), 2);
    EXPECT_EQ(watch.rightAnswers(), 2);
    EXPECT_EQ(watch.calls(), (std::vector<std::string>{"rateApp", "viralShare"}));
    EXPECT_EQ(watch.unearned(), 0);
}

// A step that never moves on stops the play and is named: here the main
// menu's buttons do not answer.
TEST_F(AutoplayTest, AStepThatDoesNotMoveOnIsNamed) {
    launch();
    h().step();
    ASSERT_NE(testsupport::findNode<MainMenuScene>(h().scene()), nullptr);
    pel::Menu* buttons = gm()->activeMenu.get();
    ASSERT_NE(buttons, nullptr);
    buttons->setEnabled(false);
    Autoplay player(2, testsupport::harnessIo(h()));
    const long frames = testsupport::playUntilDone(h(), player, 90L * 60);
    EXPECT_TRUE(player.stuck());
    EXPECT_FALSE(player.finished());
    EXPECT_EQ(player.failure(), "stuck at step \"menu\" of round 1: nothing moved on for 60 s");
    EXPECT_NEAR(frames, 60L * 60, 5);
    EXPECT_EQ(player.shots(), std::vector<std::string>{"r01-01-menu"});
}

}  // namespace
