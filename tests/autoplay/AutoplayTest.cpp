// The autoplay player through the harness with the null renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AutoplayHarness.h"
#include "GameFixture.h"
#include "MainMenuScene.h"
#include "SceneQueries.h"
#include "pel/ui/Menu.h"

namespace {

using autoplay::Autoplay;

class AutoplayTest : public gametest::GameTest {
protected:
    void TearDown() override {
        game_.reset();
        GameTest::TearDown();
    }
    void launch() { game_ = std::make_unique<testsupport::LaunchedGame>(frameSize()); }

    std::unique_ptr<testsupport::LaunchedGame> game_;
};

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
