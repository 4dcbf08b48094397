#include <gtest/gtest.h>

#include "GameFixture.h"
#include "SceneQueries.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"
#include "pel/media/AudioEngine.h"
#include "pel/scene/Transition.h"
#include "pel/ui/Menu.h"

namespace {

using gametest::GameTest;
using pel::testkit::Harness;
using testsupport::effectPlaying;
using testsupport::findNode;

class MainMenuTest : public GameTest {
protected:
    MainMenuScene* open() { return testsupport::openScene<MainMenuScene>(h()); }
};

TEST_F(MainMenuTest, OpeningReportsTheScreenAndTheButtonsReachTheirServices) {
    MainMenuScene* menu = open();
    EXPECT_EQ(javaLookups("GASendScreenMeasure"), 1u);
    menu->AppOfTheDayButtonCallback(nullptr);
    EXPECT_EQ(javaLookups("GASendEvent"), 1u);
    EXPECT_EQ(javaLookups("showAppOfTheDay"), 1u);
    menu->ppxBtnCalled(nullptr);
    EXPECT_EQ(javaLookups("GASendEvent"), 2u);
    EXPECT_EQ(javaLookups("openURL"), 1u);
    menu->onFeedbackButtonClicked(nullptr);
    EXPECT_EQ(javaLookups("rateApp"), 1u);
}

TEST_F(MainMenuTest, FeedbackButtonOnlyAfterAFinishedDress) {
    EXPECT_FALSE(open()->feedbackButton->isVisible());
    gm()->gameCompleted = true;
    EXPECT_TRUE(open()->feedbackButton->isVisible());
}

TEST_F(MainMenuTest, TheSpokenTitleStartsOneSecondAfterTheSceneOpens) {
    open();
    pel::AudioEngine::getInstance()->stopAllEffects();
    h().step(55);
    EXPECT_FALSE(effectPlaying("Sounds/voices/title.wav"));
    h().step(10);
    EXPECT_TRUE(effectPlaying("Sounds/voices/title.wav"));
    EXPECT_EQ(pel::AudioEngine::getInstance()->debugState().musicPath, "Sounds/background_loop.wav");
}

TEST_F(MainMenuTest, PlayLeadsToThePrincessSelectionAndTheTitleDoesNothing) {
    MainMenuScene* menu = open();
    pel::Node* title = menu->background->findByName("title");
    ASSERT_NE(title, nullptr);
    pel::Scene* before = h().scene();
    h().tap(Harness::worldOf(title));
    h().stepSeconds(1.0f);
    EXPECT_EQ(h().scene(), before);

    // The way the desktop host delivers a mouse click: window coordinates, y down.
    pel::Vec2 play = Harness::worldOf(menu->playButton);
    pel::Vec2 window(play.x, h().director()->getWinSize().height - play.y);
    h().windowTouchDown(window);
    h().step();
    h().windowTouchUp(window);
    h().stepSeconds(0.6f);
    h().step();
    EXPECT_NE(findNode<ModeSelectionScene>(h().scene()), nullptr);
}

TEST_F(MainMenuTest, TheActiveMenuGoesWithTheMainMenu) {
    MainMenuScene* menu = open();
    EXPECT_NE(gm()->activeMenu.get(), nullptr);
    h().tap(Harness::worldOf(menu->playButton));
    h().stepSeconds(0.6f);
    h().step();
    ASSERT_NE(findNode<ModeSelectionScene>(h().scene()), nullptr);
    EXPECT_EQ(gm()->activeMenu.get(), nullptr);
}

TEST_F(MainMenuTest, BackKeyTwiceKeepsOneDialogAndTheMenuOffUntilNo) {
    MainMenuScene* menu = open();
    h().backKey();
    h().step(10);
    h().backKey();
    h().stepSeconds(1.0f);
    size_t dialogs = 0;
    for (auto& c : menu->background->getChildren())
        if (dynamic_cast<ExitDialog*>(c.get())) ++dialogs;
    EXPECT_EQ(dialogs, 1u);
    EXPECT_FALSE(gm()->activeMenu->isEnabled());

    // "no" closes the box and gives the buttons back.
    ExitDialog* dialog = menu->exitDialog;
    ASSERT_NE(dialog, nullptr);
    pel::Menu* boxMenu = findNode<pel::Menu>(dialog);
    ASSERT_NE(boxMenu, nullptr);
    auto& items = boxMenu->getChildren();
    ASSERT_EQ(items.size(), 2u);
    h().tap(Harness::worldOf(items[1].get()));  // no
    h().stepSeconds(0.5f);
    EXPECT_TRUE(gm()->activeMenu->isEnabled());
    EXPECT_EQ(menu->exitDialog, nullptr);
    EXPECT_EQ(findNode<ExitDialog>(h().scene()), nullptr);
}

TEST_F(MainMenuTest, YesPausesTheMusicAndEndsTheGame) {
    MainMenuScene* menu = open();
    h().backKey();
    h().stepSeconds(1.0f);
    pel::Menu* boxMenu = findNode<pel::Menu>(menu->exitDialog);
    h().tap(Harness::worldOf(boxMenu->getChildren()[0].get()));  // yes
    h().stepSeconds(0.5f);
    EXPECT_TRUE(h().director()->hasEnded());
    EXPECT_TRUE(pel::AudioEngine::getInstance()->debugState().musicPaused);
}

}  // namespace
