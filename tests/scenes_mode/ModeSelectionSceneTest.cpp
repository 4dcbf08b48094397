#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ClotheSelection.h"
#include "GameFixture.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"
#include "SceneQueries.h"
#include "pel/fx/ParticleSystem.h"
#include "pel/sdl/SdlViews.h"

namespace {

using pel::Vec2;
using pel::testkit::Harness;
using testsupport::findNode;

class ModeSceneTest : public gametest::GameTest {
protected:
    ModeSelectionScene* open() { return mode_ = testsupport::openScene<ModeSelectionScene>(h()); }
    float W() const { return mode_->backgroundSize.width; }
    float carouselX() const { return mode_->carouselLayer->getPositionX(); }
    // Which princess is in front: 0, 1, 2, or -1 when none stands at full size.
    int front() const {
        pel::Sprite* p[] = {mode_->firstPrincess, mode_->secondPrincess, mode_->thirdPrincess};
        for (int i = 0; i < 3; ++i)
            if (p[i]->getScale() == 1.0f) return i;
        return -1;
    }
    void press(pel::Node* item) {
        h().tap(Harness::worldOf(item));
        h().stepSeconds(1.3f);  // the carousel settles and the arrows come back
    }
    // The select button's centre (0.5 W, 0.11 H of the background).
    Vec2 selectButton() const {
        return mode_->background->convertToWorldSpace(Vec2(0.5f * W(), 0.11f * mode_->backgroundSize.height));
    }
    // A finger that lands on the background and lifts `dx` points away.
    void swipe(float dx) {
        Vec2 from = mode_->background->convertToWorldSpace(Vec2(0.5f * W(), 0.4f * mode_->backgroundSize.height));
        h().touchDown(from);
        h().step();
        h().touchUp(from + Vec2(dx, 0));
        h().stepSeconds(1.3f);
    }

    ModeSelectionScene* mode_ = nullptr;
};

TEST_F(ModeSceneTest, StartsWithTheFirstPrincessInFront) {
    open();
    EXPECT_EQ(front(), 0);
    EXPECT_FLOAT_EQ(mode_->secondPrincess->getScale(), 0.75f);
    EXPECT_FLOAT_EQ(mode_->thirdPrincess->getScale(), 0.75f);
    EXPECT_NEAR(carouselX(), 0.13f * W(), 1e-3);
    EXPECT_EQ(mode_->secondInFront, 0);
    EXPECT_EQ(mode_->thirdInFront, 0);
    EXPECT_EQ(javaLookups("GASendScreenMeasure"), 1u);
    EXPECT_EQ(pel::AudioEngine::getInstance()->debugState().musicPath, "Sounds/bgm_gameplay.wav");
}

TEST_F(ModeSceneTest, ArrowsTurnTheCarouselBetweenItsThreePositions) {
    struct Step { const char* press; int front; float x; };
    struct Case { const char* what; std::vector<Step> steps; };
    const std::vector<Case> cases = {
        {"right twice: the second press is refused at 0.38 W", {{"right", 1, 0.38f}, {"right", 1, 0.38f}}},
        {"left then right: third in front, then the first again", {{"left", 2, -0.12f}, {"right", 0, 0.13f}}},
        {"left twice: refused at -0.12 W", {{"left", 2, -0.12f}, {"left", 2, -0.12f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        for (const auto& s : c.steps) {
            press(std::string(s.press) == "right" ? static_cast<pel::Node*>(mode_->rightArrow)
                                                  : static_cast<pel::Node*>(mode_->leftArrow));
            EXPECT_EQ(front(), s.front) << s.press;
            EXPECT_NEAR(carouselX(), s.x * W(), 1e-2) << s.press;
        }
    }
}

TEST_F(ModeSceneTest, ArrowsRestUntilTheCarouselHasSettled) {
    open();
    h().tap(Harness::worldOf(mode_->leftArrow));
    h().tap(Harness::worldOf(mode_->leftArrow));  // within the 1.2 s lock
    h().stepSeconds(1.3f);
    EXPECT_NEAR(carouselX(), -0.12f * W(), 1e-2);
    EXPECT_EQ(front(), 2);
}

TEST_F(ModeSceneTest, SwipesTurnTheCarouselAndATapInPlaceDoesNot) {
    open();
    swipe(0);  // ends where it began
    EXPECT_NEAR(carouselX(), 0.13f * W(), 1e-3);
    EXPECT_EQ(front(), 0);
    swipe(-0.5f);  // the smallest slide to the left counts
    EXPECT_EQ(front(), 2);
    swipe(40);
    EXPECT_EQ(front(), 0);
    swipe(40);
    EXPECT_EQ(front(), 1);
    EXPECT_NEAR(carouselX(), 0.38f * W(), 1e-2);
}

TEST_F(ModeSceneTest, SelectDuringAScaleAnimationChoosesNothingButSparkles) {
    open();
    Character* before = gm()->selectedCharacter.get();
    h().tap(Harness::worldOf(mode_->rightArrow));
    h().step(5);  // the second princess is still growing
    ASSERT_EQ(front(), -1);
    pel::Scene* scene = h().scene();
    h().touchDown(selectButton());
    h().touchUp(selectButton());
    h().step();
    EXPECT_EQ(gm()->selectedCharacter.get(), before);
    EXPECT_EQ(h().scene(), scene);
    EXPECT_NE(findNode<pel::ParticleSystem>(mode_->background), nullptr);
}

TEST_F(ModeSceneTest, SelectStoresTheCatalogEntryOfThePrincessInFrontAndGoesToTheCloth) {
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        open();
        if (which == 1) press(mode_->rightArrow);
        if (which == 2) press(mode_->leftArrow);
        ASSERT_EQ(front(), which);
        h().tap(selectButton());
        EXPECT_EQ(gm()->selectedCharacter.get(), gm()->characters->at<Character>(static_cast<size_t>(which)));
        h().stepSeconds(0.6f);
        h().step();
        EXPECT_NE(findNode<ClotheSelection>(h().scene()), nullptr);
    }
}

TEST_F(ModeSceneTest, BackKeyReturnsToTheMainMenu) {
    open();
    h().backKey();
    h().stepSeconds(0.6f);
    h().step();
    EXPECT_NE(findNode<MainMenuScene>(h().scene()), nullptr);
}

// The step as a player does it, drawn: a swipe, an arrow, select.
TEST_F(ModeSceneTest, PlayThroughWithAScreenshotOfEachPhase) {
    auto view = pel::OffscreenView::create(768, 1024);
    ASSERT_TRUE(view);
    harness_.reset();  // the old harness resets the director when it goes
    harness_ = std::make_unique<pel::testkit::Harness>(frameSize(), view.get());
    gametest::startRun(data_.path());
    std::filesystem::create_directories(PEL_MODE_SHOTS);
    auto shot = [&](const char* phase) {
        EXPECT_TRUE(view->saveFramePNG(std::string(PEL_MODE_SHOTS) + "/mode_" + phase + ".png"));
    };
    open();
    h().stepSeconds(1.0f);
    shot("1_start");
    swipe(-120);
    shot("2_third_in_front");
    press(mode_->rightArrow);
    shot("3_first_again");
    h().tap(selectButton());
    h().stepSeconds(0.6f);
    h().step();
    EXPECT_NE(findNode<ClotheSelection>(h().scene()), nullptr);
    EXPECT_EQ(gm()->selectedCharacter.get(), gm()->characters->at<Character>(0));
}

}  // namespace
