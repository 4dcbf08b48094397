#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "GateSupport.h"
#include "LinkOut.h"
#include "SceneQueries.h"
#include "TempDir.h"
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

// A copy of the asset folder `from` at `to` whose every file is a link to the
// real one, for tests that break a single file.
void linkAssets(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const auto& e : fs::recursive_directory_iterator(from)) {
        fs::path target = fs::path(to) / fs::relative(e.path(), from);
        if (e.is_directory()) fs::create_directories(target);
        else fs::create_symlink(e.path(), target);
    }
}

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
    // The two ways out ask a grown-up first; the event goes with the link.
    menu->ppxBtnCalled(nullptr);
    ASSERT_NE(LinkOut::current(), nullptr);
    EXPECT_EQ(javaLookups("GASendEvent"), 1u);
    EXPECT_EQ(javaLookups("openURL"), 0u);
    testsupport::answerGate(h(), LinkOut::current(), true);
    EXPECT_EQ(javaLookups("GASendEvent"), 2u);
    EXPECT_EQ(javaLookups("openURL"), 1u);
    h().stepSeconds(3.0f);
    menu->onFeedbackButtonClicked(nullptr);
    ASSERT_NE(LinkOut::current(), nullptr);
    EXPECT_EQ(javaLookups("rateApp"), 0u);
    testsupport::answerGate(h(), LinkOut::current(), true);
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

// Pictures that cannot be shown are drawn as placeholders of their recorded
// size: every button stays where it is drawn and play still starts the game.
TEST_F(MainMenuTest, ABrokenPictureKeepsTheLayoutAndPlayStillStarts) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        const char* picture;
        const char* content;  // null: the file is removed
        const char* logged;
    } cases[] = {
        {"undecodable background", "Images/1_MainMenu/bg_mainmenu.png", "not a picture", "there but cannot be decoded"},
        {"missing background", "Images/1_MainMenu/bg_mainmenu.png", nullptr, "missing"},
        {"empty play button", "Images/1_MainMenu/button_play.png", "", "there but cannot be decoded"},
    };
    auto buttons = [](MainMenuScene* menu) {
        std::vector<std::pair<pel::Vec2, pel::Size>> out;
        for (pel::Node* item : findNode<pel::Menu>(menu)->getChildren())
            out.push_back({Harness::worldOf(item), item->getContentSize()});
        return out;
    };
    MainMenuScene* intact = open();
    const auto where = buttons(intact);
    const pel::Vec2 play = Harness::worldOf(intact->playButton);
    const pel::Size layoutSize = intact->backgroundSize;  // the scene goes with the next open()
    ASSERT_GT(intact->playButton->getContentSize().width, 0);
    const std::string realRoot = pel::FileUtils::getInstance()->getAssetRoot();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The real asset folder, every file a link, but for the broken one.
        testsupport::TempDir copy;
        const std::string root = copy.path() + "assets/";
        linkAssets(realRoot, root);
        fs::remove(root + c.picture);
        if (c.content) std::ofstream(root + c.picture, std::ios::binary) << c.content;
        pel::FileUtils::getInstance()->setAssetRoot(root);
        pel::logcapture::clear();

        MainMenuScene* menu = open();
        EXPECT_TRUE(pel::logcapture::contains(std::string("picture ") + c.picture + " is " + c.logged));
        EXPECT_EQ(menu->backgroundSize, layoutSize);
        const auto now = buttons(menu);
        ASSERT_EQ(now.size(), where.size());
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].first, where[i].first) << "button " << i;
            EXPECT_EQ(now[i].second, where[i].second) << "button " << i;
        }
        h().tap(play);
        h().stepSeconds(0.6f);
        h().step();
        EXPECT_NE(findNode<ModeSelectionScene>(h().scene()), nullptr);
        pel::FileUtils::getInstance()->setAssetRoot(realRoot);
    }
}

TEST_F(MainMenuTest, WithoutAnyBackgroundTheSceneLaysOutOnTheDesignSize) {
    MainMenuScene* intact = open();
    const pel::Size design = intact->backgroundSize;
    const pel::Vec2 play = Harness::worldOf(intact->playButton);
    // An asset folder without a size list: nothing stands in for the picture.
    testsupport::TempDir copy;
    const std::string root = copy.path() + "assets/";
    linkAssets(pel::FileUtils::getInstance()->getAssetRoot(), root);
    std::filesystem::remove(root + "picture-sizes.txt");
    std::filesystem::remove(root + "Images/1_MainMenu/bg_mainmenu.png");
    const std::string realRoot = pel::FileUtils::getInstance()->getAssetRoot();
    pel::FileUtils::getInstance()->setAssetRoot(root);
    pel::logcapture::clear();
    MainMenuScene* menu = open();
    EXPECT_TRUE(pel::logcapture::contains("laying out on the design size"));
    EXPECT_EQ(menu->backgroundSize, design);
    EXPECT_EQ(Harness::worldOf(menu->playButton), play);
    pel::FileUtils::getInstance()->setAssetRoot(realRoot);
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
