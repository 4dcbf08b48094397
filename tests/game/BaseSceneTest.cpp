#include <gtest/gtest.h>

#include "BaseScene.h"
#include "GameFixture.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"
#include "pel/media/AudioEngine.h"

namespace {

using gametest::GameTest;
using pel::testkit::Harness;

// A bare step scene with every part of the base scene and no overrides.
class PlainStep : public BaseScene {
public:
    static PlainStep* make() {
        auto* s = new PlainStep();
        s->init();
        s->setBackground("Images/3_ClothSelection/bg_cloth_selection.png");
        s->addBaseButtons();
        s->setNavButtons(true);
        s->showMiniProgressBar();
        s->autorelease();
        return s;
    }
};

class BaseSceneTest : public GameTest {
protected:
    PlainStep* open() {
        PlainStep* step = PlainStep::make();
        pel::Scene* scene = pel::Scene::create();
        scene->addChild(step);
        h().director()->runWithScene(scene);
        h().step();
        return step;
    }
};

TEST_F(BaseSceneTest, CornerMenuOpensAndClosesBackToHiddenButtons) {
    PlainStep* s = open();
    EXPECT_FALSE(s->homeButton->isVisible());
    h().tap(Harness::worldOf(s->menuButton));
    EXPECT_TRUE(s->menuExpanded);
    h().stepSeconds(0.5f);
    for (pel::Node* b : {static_cast<pel::Node*>(s->homeButton), static_cast<pel::Node*>(s->soundButton),
                         static_cast<pel::Node*>(s->refreshButton), static_cast<pel::Node*>(s->cameraButton)}) {
        EXPECT_TRUE(b->isVisible());
        EXPECT_LT(b->getPositionY(), s->menuButton->getPositionY());
    }
    h().tap(Harness::worldOf(s->menuButton));
    EXPECT_FALSE(s->menuExpanded);
    h().stepSeconds(0.5f);
    for (pel::Node* b : {static_cast<pel::Node*>(s->homeButton), static_cast<pel::Node*>(s->soundButton),
                         static_cast<pel::Node*>(s->refreshButton), static_cast<pel::Node*>(s->cameraButton)}) {
        EXPECT_FALSE(b->isVisible());
        EXPECT_EQ(b->getPosition(), s->menuButton->getPosition());
    }
}

TEST_F(BaseSceneTest, SoundButtonTwiceRestoresSoundAndAMutedSceneShowsTheOffPicture) {
    PlainStep* s = open();
    pel::Texture* on = s->soundSprite->getTexture();
    s->onSoundButtonClicked();
    EXPECT_TRUE(gm()->isSoundOff);
    EXPECT_EQ(pel::AudioEngine::getInstance()->debugState().effectsVolume, 0);
    pel::Texture* off = s->soundSprite->getTexture();
    EXPECT_NE(on, off);
    PlainStep* muted = PlainStep::make();  // built while muted
    EXPECT_EQ(muted->soundSprite->getTexture(), off);
    s->onSoundButtonClicked();
    EXPECT_FALSE(gm()->isSoundOff);
    EXPECT_EQ(pel::AudioEngine::getInstance()->debugState().effectsVolume, 1.0f);
    EXPECT_EQ(pel::AudioEngine::getInstance()->debugState().musicVolume, 1.0f);
    EXPECT_EQ(s->soundSprite->getTexture(), on);
}

TEST_F(BaseSceneTest, ProgressBarMovesInFromTheLeftAndAgainWhileIn) {
    PlainStep* s = open();
    const float bgW = s->backgroundSize.width;
    EXPECT_FLOAT_EQ(s->progressBar->getPositionX(), -bgW * 0.2f);
    s->moveInProgressBar();
    s->progressFill->setPercentage(40);
    h().stepSeconds(0.5f);
    s->moveInProgressBar();  // while in: out and in start together, in wins
    EXPECT_FLOAT_EQ(s->progressFill->getPercentage(), 0);
    h().stepSeconds(1.1f);
    EXPECT_TRUE(s->progressBarShown);
    EXPECT_NEAR(s->progressBar->getPositionX(), bgW * 0.18f, 1e-3);
    s->moveOutProgressBar();
    h().stepSeconds(0.6f);
    EXPECT_FALSE(s->progressBarShown);
    EXPECT_NEAR(s->progressBar->getPositionX(), -bgW * 0.2f, 1e-3);
}

TEST_F(BaseSceneTest, UnhandledNavigationReportsAnAssertAndChangesNothing) {
    PlainStep* s = open();
    pel::Scene* before = h().scene();
    h().tap(Harness::worldOf(s->nextButton));
    s->prevBtnPressed();
    ASSERT_EQ(pel::messagebox::shown().size(), 2u);
    EXPECT_EQ(pel::messagebox::shown()[0].title, "Assert error");
    EXPECT_NE(pel::messagebox::shown()[0].message.find("function:nextBtnPressed line:"), std::string::npos);
    h().stepSeconds(0.6f);
    EXPECT_EQ(h().scene(), before);
}

TEST_F(BaseSceneTest, PhotoTwiceFlashesTwiceAndHomeAndReplayLeave) {
    PlainStep* s = open();
    s->onCameraButtonClicked();
    h().step(20);
    s->onCameraButtonClicked();
    size_t flashes = 0;
    for (auto& c : s->getChildren())
        if (dynamic_cast<pel::LayerColor*>(c.get()) && c->getZOrder() == 99) ++flashes;
    EXPECT_EQ(flashes, 2u);
    h().stepSeconds(1.5f);
    EXPECT_EQ(javaLookups("saveScreenshotToGallery"), 2u) << "each flash ends in one gallery save";

    s->onRefreshButtonClicked();
    h().stepSeconds(0.6f);
    h().step();
    pel::Node* layer = h().scene()->getChildren()[0].get();
    EXPECT_NE(dynamic_cast<ModeSelectionScene*>(layer), nullptr);
}

}  // namespace
