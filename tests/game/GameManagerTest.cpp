#include <gtest/gtest.h>

#include <fstream>

#include "ActionHandler.h"
#include "FileOperation.h"
#include "GameFixture.h"
#include "SoundManager.h"
#include "pel/media/AudioEngine.h"
#include "pel/scene/Scene.h"

namespace {

using gametest::GameTest;
using gametest::startRun;
pel::Settings* store() { return pel::Settings::getInstance(); }

TEST_F(GameTest, FirstRunWritesTheMarkersAndLaterRunsKeepThem) {
    GameManager* first = gm();
    EXPECT_FALSE(first->isAfterFirstSession);
    EXPECT_FALSE(store()->getBoolForKey("isNewUser", true));
    EXPECT_TRUE(store()->getBoolForKey("isAfterFirstSession", false));
    EXPECT_EQ(store()->getIntegerForKey("GameSessionCount", -1), 0);
    // The main menu asks again when it is built.
    EXPECT_TRUE(first->checkAfterFisrtSession());
    EXPECT_TRUE(first->isAfterFirstSession);

    startRun(data_.path());  // a second start of the app on the same data
    EXPECT_TRUE(gm()->isAfterFirstSession);
    EXPECT_FALSE(gm()->isSoundOff);
    EXPECT_FALSE(gm()->gameCompleted);
}

TEST_F(GameTest, RatePromptIsOfferedOncePerInstallation) {
    // Run 1: before the main menu re-checks, the marker is still false.
    EXPECT_FALSE(gm()->launchRateUsAutoPopUp());
    EXPECT_EQ(store()->getIntegerForKey("GameSessionCount", -1), 0);
    // Run 2: the first ask offers the prompt, later asks in the run do not.
    startRun(data_.path());
    EXPECT_TRUE(gm()->launchRateUsAutoPopUp());
    EXPECT_EQ(store()->getIntegerForKey("GameSessionCount", -1), 1);
    EXPECT_FALSE(gm()->launchRateUsAutoPopUp());
    // Run 3 and later: never again.
    startRun(data_.path());
    EXPECT_FALSE(gm()->launchRateUsAutoPopUp());
    startRun(data_.path());
    gm()->checkAfterFisrtSession();
    EXPECT_FALSE(gm()->launchRateUsAutoPopUp());
    EXPECT_EQ(store()->getIntegerForKey("GameSessionCount", -1), 1);
}

TEST_F(GameTest, DefaultPrincessIsACopyOfTheFirstCatalogEntry) {
    Character* chosen = gm()->selectedCharacter.get();
    Character* first = gm()->characters->at<Character>(0);
    EXPECT_NE(chosen, first);
    EXPECT_STREQ(chosen->nameText(), "Character_1");
    EXPECT_STREQ(chosen->imageText(), first->imageText());
    EXPECT_EQ(gm()->cloths->count(), 9u);
    EXPECT_STREQ(gm()->player->selectedCloth->nameText(), "");
    EXPECT_EQ(gm()->player->placedStones->count(), 0u);
}

struct AdjustCase { pel::Size frame; float v, width, height; };

TEST(GameManagerAdjust, ScaleDesignDistancesToTheWindow) {
    const AdjustCase cases[] = {
        {{768, 1024}, 20, 20, 20},
        {{720, 1280}, 20, 18.75f, 25},
        {{1536, 2048}, 10, 20, 20},
    };
    for (const auto& c : cases) {
        pel::testkit::Harness h(c.frame);
        EXPECT_FLOAT_EQ(GameManager::getWidthAdjustedPoint(c.v), c.width);
        EXPECT_FLOAT_EQ(GameManager::getHeightAdjustedPoint(c.v), c.height);
    }
}

TEST_F(GameTest, ServerCacheFallsBackToTheBundledAnswerAndKeepsWhatWasSaved) {
    std::string fresh = FileOperation::readFile();
    EXPECT_FALSE(fresh.empty());
    EXPECT_EQ(fresh, pel::FileUtils::getInstance()->getStringFromFile(
                         pel::FileUtils::getInstance()->fullPathForFilename("SampleJson.txt")));
    EXPECT_TRUE(pel::messagebox::shown().empty()) << "a missing cache must not show a popup";
    EXPECT_TRUE(pel::FileUtils::getInstance()->isPopupNotify()) << "switched off only around the read";
    pel::FileUtils::getInstance()->setPopupNotify(false);
    FileOperation::readFile();
    EXPECT_FALSE(pel::FileUtils::getInstance()->isPopupNotify()) << "a switch set elsewhere stays";
    pel::FileUtils::getInstance()->setPopupNotify(true);

    FileOperation::saveToFile("{\"answer\": 1}");
    EXPECT_EQ(FileOperation::readFile(), "{\"answer\": 1}");

    // An unwritable directory: the save logs and the old cache stays.
    std::string blocked = data_.path() + "blocked/";
    pel::FileUtils::getInstance()->setWritablePath(blocked);
    std::ofstream(blocked.substr(0, blocked.size() - 1)) << "a file where the folder should be";
    FileOperation::saveToFile("lost");
    EXPECT_TRUE(pel::logcapture::contains("can not create file"));
    pel::FileUtils::getInstance()->setWritablePath(data_.path());
    EXPECT_EQ(FileOperation::readFile(), "{\"answer\": 1}");
}

TEST_F(GameTest, PromptsCutOffLoopingToolSoundsAndMutingIsByVolume) {
    pel::AudioEngine* audio = pel::AudioEngine::getInstance();
    SoundManager* sm = SoundManager::sharedSoundManager();
    sm->stopWaterSprayEffect();  // before any spray: stops id 0, harmless
    sm->playWaterSprayEffect();
    EXPECT_NE(sm->sprayEffectId, 0u);
    EXPECT_TRUE(audio->isEffectPlaying(sm->sprayEffectId));
    sm->playVoiceChooseColor();
    EXPECT_FALSE(audio->isEffectPlaying(sm->sprayEffectId));

    sm->soundsOff();
    sm->playIronSteam_Effect();
    auto state = audio->debugState();
    EXPECT_EQ(state.musicVolume, 0);
    EXPECT_EQ(state.effectsVolume, 0);
    EXPECT_TRUE(audio->isEffectPlaying(sm->ironSteamEffectId));  // plays, but silent
    sm->soundsOn();
    EXPECT_EQ(audio->debugState().effectsVolume, 1.0f);
    sm->stopAllSoundsEffects();
}

TEST_F(GameTest, HintAnimationsEndWhereTheyStarted) {
    pel::Scene* scene = pel::Scene::create();
    h().director()->runWithScene(scene);
    h().step();
    pel::Node* slider = pel::Node::create();
    pel::Node* rocker = pel::Node::create();
    pel::Node* breather = pel::Node::create();
    scene->addChild(slider);
    scene->addChild(rocker);
    scene->addChild(breather);
    slider->setPosition(100, 50);
    ActionHandler ah;
    slider->runAction(ah.getRepeatedToFroAction(100, 120, 50));
    rocker->runAction(ah.getRepeatingRotateAction(1, 2));
    breather->setScale(0.9f);
    breather->runAction(ah.getRepeatingScaleAction(0.7f, 1.0f, 1.0f));
    h().stepSeconds(2.0f);
    EXPECT_FLOAT_EQ(breather->getScale(), 1.0f);
    h().stepSeconds(2.0f);  // one full rock: 4 quarter swings of 1 s
    EXPECT_NEAR(rocker->getRotation(), 0.0f, 1e-4);
    h().stepSeconds(6.0f);  // ten there-and-back cycles in 10 s
    EXPECT_EQ(slider->getPosition(), pel::Vec2(100, 50));
    EXPECT_EQ(slider->numberOfRunningActions(), 0u);
}

}  // namespace
