// The cloth step through real touches: choosing and tinting the cloth, the
// spray bottle's band and count, the iron, the delayed voice and ad, the way
// out forwards and back.
#include <cmath>
#include <string>

#include "ChalkCuttingScene.h"
#include "ClothSceneFixture.h"
#include "ModeSelectionScene.h"
#include "QuiboAdServiceX.h"
#include "pel/base/Log.h"
#include "pel/services/MessageBox.h"

namespace {

using clothtest::ClothSceneTest;
using clothtest::effectPlaying;
using clothtest::EffectStarts;
using clothtest::findNode;
using pel::Vec2;
using pel::testkit::Harness;

Clothe* catalogCloth(size_t i) { return GameManager::sharedGameManager()->cloths->at<Clothe>(i); }

// The same cases on the design frame and on a taller phone frame with the
// app's content scale (1024 / frame height), where the background (and with
// it the band) is larger than the window and no longer at its origin.
class ClothSceneFrameTest : public ClothSceneTest, public ::testing::WithParamInterface<pel::Size> {
protected:
    void SetUp() override {
        ClothSceneTest::SetUp();
        h().director()->setContentScaleFactor(GameManager::contentScaleFor(GetParam()));
    }
    pel::Size frameSize() const override { return GetParam(); }
};
INSTANTIATE_TEST_SUITE_P(Frames, ClothSceneFrameTest,
                         ::testing::Values(pel::Size(768, 1024), pel::Size(720, 1280)),
                         [](const ::testing::TestParamInfo<pel::Size>& info) {
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

// ---------------------------------------------------------------- choosing

TEST_F(ClothSceneTest, StartsWithAnInvisibleClothNoNextButtonAndTheFirstClothRecorded) {
    gm()->player->selectedCloth = catalogCloth(4);
    ClotheSelection* scene = open();
    EXPECT_EQ(scene->phase, ClotheSelection::kChoosing);
    EXPECT_EQ(scene->clothSprite->getOpacity(), 0);
    EXPECT_FALSE(scene->nextButton->isVisible());
    EXPECT_FALSE(scene->backButton->isVisible());
    EXPECT_EQ(gm()->player->selectedCloth.get(), catalogCloth(0));
    EXPECT_EQ(scene->chooseLabel->getString(), "Choose a Color");
    EXPECT_EQ(javaLookups("GASendScreenMeasure"), 1u);

    // Nothing shows up by itself, also after the hint swing of the grid,
    // which ends where it started.
    h().stepSeconds(3.0f);
    EXPECT_EQ(scene->clothSprite->getOpacity(), 0);
    EXPECT_FALSE(scene->nextButton->isVisible());
    EXPECT_EQ(scene->grid.menu->getPosition(), Vec2());
    EXPECT_EQ(scene->grid.view->getContentOffset(), Vec2(-30, 0));
}

TEST_F(ClothSceneTest, GridHoldsOneButtonPerClothFromTheRightEndOfTheContent) {
    ClotheSelection* scene = open();
    const float gw = scene->grid.background->getContentSize().width;
    ASSERT_EQ(scene->grid.items->count(), gm()->cloths->count());
    ASSERT_EQ(scene->grid.items->count(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // Whole units: 2.15 gw, then 0.25 gw less (truncated) per button.
        float x = std::trunc(gw * 2.15f);
        for (size_t k = 0; k < i; ++k) x = std::trunc(x - 0.25f * gw);
        EXPECT_EQ(gridButton(i)->getPositionX(), x);
        EXPECT_EQ(gridButton(i)->getParent(), scene->grid.menu);
    }
    EXPECT_LT(gridButton(8)->getPositionX(), gridButton(0)->getPositionX());
    // The view shows the last cloths first; the first one is off to the right.
    EXPECT_TRUE(scene->grid.view->isNodeVisible(gridButton(8)));
    EXPECT_FALSE(scene->grid.view->isNodeVisible(gridButton(0)));
}

TEST_F(ClothSceneTest, FirstPressRevealsClothAndNextButtonLaterPressesOnlyRetint) {
    ClotheSelection* scene = open();
    h().stepSeconds(2.1f);

    EXPECT_TRUE(pressGridButton(8));
    h().stepSeconds(0.3f);
    EXPECT_EQ(scene->clothSprite->getColor(), catalogCloth(8)->getColor());
    EXPECT_EQ(scene->clothSprite->getOpacity(), 255);
    EXPECT_EQ(gm()->player->selectedCloth.get(), catalogCloth(8));
    EXPECT_TRUE(scene->nextButton->isVisible());
    EXPECT_EQ(scene->nextButton->numberOfRunningActions(), 1u);
    EXPECT_TRUE(scene->nextShownOnce);

    // The second press changes the colour and the record; the next button's
    // to-and-fro goes on as it was (not started a second time).
    h().stepSeconds(0.2f);
    EXPECT_TRUE(pressGridButton(7));
    EXPECT_EQ(scene->clothSprite->getColor(), catalogCloth(7)->getColor());
    EXPECT_EQ(gm()->player->selectedCloth.get(), catalogCloth(7));
    EXPECT_EQ(scene->nextButton->numberOfRunningActions(), 1u);
    h().stepSeconds(0.3f);
    EXPECT_EQ(scene->clothSprite->getOpacity(), 255);
    EXPECT_EQ(scene->phase, ClotheSelection::kChoosing);
}

TEST_F(ClothSceneTest, ClothSelectedEventGoesOutWithTheLastChosenClothAtTheNextButton) {
    ClotheSelection* scene = open();
    h().stepSeconds(2.1f);
    pressGridButton(8);
    pressGridButton(6);
    pressGridButton(7);
    EXPECT_EQ(javaLookups("GASendEvent"), 0u);

    const Vec2 next = Harness::worldOf(scene->nextButton);
    EffectStarts click("Sounds/click.wav");
    h().touchDown(next);
    h().step();
    h().touchUp(next);
    EXPECT_TRUE(click.any());
    // Without a Java VM the analytics bridge only looks its method up (no log
    // line): one event, labelled with the record's in-game picture name.
    EXPECT_EQ(javaLookups("GASendEvent"), 1u);
    ASSERT_EQ(gm()->player->selectedCloth.get(), catalogCloth(7));
    EXPECT_STREQ(gm()->player->selectedCloth->getInGameImageName()->getCString(), "cloth_8.png");
    EXPECT_EQ(scene->phase, ClotheSelection::kSpraying);
    EXPECT_FALSE(scene->nextButton->isVisible());
    EXPECT_FALSE(scene->chooseLabel->isVisible());

    // The grid leaves past the bottom; the bottle flies in onto the cloth.
    h().stepSeconds(2.05f);
    EXPECT_LT(scene->grid.background->getPositionY(), 0);
    ASSERT_NE(scene->sprayBottle, nullptr);
    const pel::Size c = scene->clothSprite->getContentSize();
    EXPECT_EQ(scene->sprayBottle->getPosition(), Vec2(0.5f * c.width, 0.5f * c.height));
    for (pel::Sprite* drop : scene->waterDrops) EXPECT_EQ(drop->getOpacity(), 0);
}

// ---------------------------------------------------------------- spraying

TEST_F(ClothSceneTest, TouchBegunOffTheBottleCountsNothingEvenOverIt) {
    ClotheSelection* scene = open();
    startSpraying();
    const Vec2 bottleAt = scene->sprayBottle->getPosition();
    const Vec2 off(bottleAt.x - 200, bottleAt.y + 150);  // on the cloth, inside the band
    ASSERT_FALSE(scene->sprayBottle->getBoundingBox().containsPoint(off));
    ASSERT_LT(scene->background->convertToNodeSpace(clothWorld(off)).y, 0.75f * H());

    h().touchDown(clothWorld(off));
    h().step();
    for (int i = 0; i <= 60; ++i) {  // across the bottle and the drops
        h().touchMove(clothWorld(off + (scene->waterDrops[2]->getPosition() - off) * (i / 60.0f)));
        h().step();
    }
    EXPECT_EQ(percent(), 0);
    EXPECT_EQ(scene->sprayBottle->getPosition(), bottleAt);
    EXPECT_FALSE(effectPlaying("Sounds/Spray.wav"));
    EXPECT_FALSE(scene->progressBarShown);
    EXPECT_EQ(scene->sprayCount, 0);
    for (pel::Sprite* drop : scene->waterDrops) EXPECT_EQ(drop->getOpacity(), 0);
    h().touchUp(clothWorld(off));
    h().step();
    EXPECT_EQ(javaLookups("GASendEvent"), 1u);  // "Cloth Selected" only
}

TEST_F(ClothSceneTest, ACancelledTouchStopsTheSprayLikeALiftedFinger) {
    ClotheSelection* scene = open();
    startSpraying();
    const Vec2 at = scene->sprayBottle->getPosition();
    h().touchDown(clothWorld(at));
    h().step();
    ASSERT_TRUE(effectPlaying("Sounds/Spray.wav"));
    h().touchCancel(clothWorld(at));
    h().step();
    EXPECT_FALSE(effectPlaying("Sounds/Spray.wav"));
    EXPECT_FALSE(scene->spraying);
}

TEST_P(ClothSceneFrameTest, WhileSprayingOnlyMovesInsideTheBandMoveTheBottleAndCount) {
    ClotheSelection* scene = open();
    EXPECT_FLOAT_EQ(scene->backgroundSize.height, GetParam().height);  // fills the screen's height
    startSpraying();
    const Vec2 home = scene->sprayBottle->getPosition();
    h().touchDown(clothWorld(home));
    h().step();
    EXPECT_TRUE(scene->spraying);
    EXPECT_TRUE(effectPlaying("Sounds/Spray.wav"));
    EXPECT_TRUE(scene->progressBarShown);

    const float low = 0.2f * H(), high = 0.75f * H();
    struct Case { const char* name; float y; bool counts; };
    const Case cases[] = {
        {"just above the lower edge", low + 1, true}, {"on the lower edge", low, false},
        {"below the band", low - 40, false},          {"just below the upper edge", high - 1, true},
        {"on the upper edge", high, false},           {"above the band", high + 40, false},
    };
    const float x = scene->background->convertToNodeSpace(clothWorld(home)).x;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h().touchMove(clothWorld(home));  // back to the middle (a counting move)
        h().step();
        const float before = percent();
        const Vec2 bottleBefore = scene->sprayBottle->getPosition();
        const Vec2 world = bgWorld(x, c.y);
        h().touchMove(world);
        h().step();
        if (c.counts) {
            EXPECT_FLOAT_EQ(percent(), before + 0.35f);
            EXPECT_EQ(scene->sprayBottle->getPosition(), scene->clothSprite->convertToNodeSpace(world));
        } else {
            EXPECT_EQ(percent(), before);
            EXPECT_EQ(scene->sprayBottle->getPosition(), bottleBefore);
        }
    }
    h().touchUp(clothWorld(home));
    h().step();
    EXPECT_FALSE(effectPlaying("Sounds/Spray.wav"));
}

TEST_P(ClothSceneFrameTest, NozzleOverADropShowsItAndPulsesTheTrigger) {
    ClotheSelection* scene = open();
    startSpraying();
    // Where the finger must be for the nozzle's box to sit on drop 1.
    const pel::Rect box = scene->nozzleArea->getBoundingBox();
    const Vec2 nozzleFromBottle =
        scene->clothSprite->convertToNodeSpace(scene->sprayBottle->convertToWorldSpace(box.origin)) -
        scene->sprayBottle->getPosition();
    pel::Sprite* drop = scene->waterDrops[1];
    const Vec2 onDrop = drop->getPosition() - nozzleFromBottle - Vec2(box.size.width, box.size.height) * 0.5f;

    h().touchDown(clothWorld(scene->sprayBottle->getPosition()));
    h().step();
    h().touchMove(clothWorld(onDrop));
    h().step();
    EXPECT_EQ(drop->getOpacity(), 150);
    EXPECT_EQ(drop->getTag(), 1);
    EXPECT_GE(scene->sprayCount, 1);
    EXPECT_GE(scene->sprayHandle->numberOfRunningActions(), 1u);
    const int pulses = scene->sprayCount;
    h().touchMove(clothWorld(onDrop + Vec2(1, 0)));
    h().step();
    EXPECT_GT(scene->sprayCount, pulses);  // every move over a drop not yet opaque pulses
}

TEST_F(ClothSceneTest, Exactly281MovesFillTheBarAndTheIronWaitsForTheFingerToLift) {
    ClotheSelection* scene = open();
    startSpraying();
    const Vec2 at = scene->sprayBottle->getPosition();
    h().touchDown(clothWorld(at));
    h().step();
    wiggle(at, at + Vec2(2, 0), 280);
    EXPECT_LE(percent(), 98.0f);
    EXPECT_GT(percent(), 97.0f);
    int opaque = 0;
    for (pel::Sprite* drop : scene->waterDrops) opaque += drop->getOpacity() == 255;
    EXPECT_EQ(opaque, 0);

    wiggle(at, at, 1);
    EXPECT_EQ(percent(), 100);
    for (pel::Sprite* drop : scene->waterDrops) EXPECT_EQ(drop->getOpacity(), 255);

    // Full, but the finger is still down: the bottle stays and no iron comes.
    h().stepSeconds(3.0f);
    EXPECT_EQ(scene->phase, ClotheSelection::kSpraying);
    EXPECT_NE(scene->sprayBottle, nullptr);
    EXPECT_EQ(scene->iron, nullptr);

    h().touchUp(clothWorld(at));
    h().step();
    EXPECT_EQ(scene->phase, ClotheSelection::kIroning);
    EXPECT_EQ(scene->sprayCount, 3);
    EXPECT_EQ(scene->iron, nullptr);  // the bottle jumps away first
    h().stepSeconds(1.55f);
    EXPECT_EQ(scene->sprayBottle, nullptr);
    ASSERT_NE(scene->iron, nullptr);
    EXPECT_EQ(percent(), 0);
    const pel::Size c = scene->clothSprite->getContentSize();
    h().stepSeconds(1.05f);
    EXPECT_EQ(scene->iron->getPosition(), Vec2(0.5f * c.width, -0.5f * c.height));
}

// ---------------------------------------------------------------- ironing

TEST_P(ClothSceneFrameTest, IroningCountsOutsideTheBandWithoutMovingTheIronAndFadesTheDrops) {
    ClotheSelection* scene = open();
    startSpraying();
    sprayToFull();
    ASSERT_NE(scene->iron, nullptr);
    pel::Sprite* iron = scene->iron;

    // A touch off the iron counts nothing.
    h().touchDown(bgWorld(60, 0.5f * H()));
    h().step();
    h().touchMove(bgWorld(80, 0.5f * H()));
    h().step();
    h().touchUp(bgWorld(80, 0.5f * H()));
    h().step();
    EXPECT_EQ(percent(), 0);
    EXPECT_FALSE(scene->ironDragging);

    const Vec2 ironWorld = Harness::worldOf(iron);
    const Vec2 ironAt = iron->getPosition();
    h().touchDown(ironWorld);
    h().step();
    EXPECT_TRUE(scene->ironDragging);
    EXPECT_TRUE(effectPlaying("Sounds/iron_steam.wav"));
    EXPECT_EQ(javaLookups("GASendEvent"), 3u);  // cloth, spray, ironing
    for (pel::Sprite* drop : scene->waterDrops) EXPECT_EQ(drop->getOpacity(), 255);

    // Below the band: counts, the iron stays; all drops start fading at once.
    const Vec2 below = bgWorld(scene->background->convertToNodeSpace(ironWorld).x + 30, 0.1f * H());
    h().touchMove(below);
    h().step();
    EXPECT_FLOAT_EQ(percent(), 0.35f);
    EXPECT_EQ(iron->getPosition(), ironAt);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(scene->dropFadeStarted[i]);

    // Inside the band the iron follows, keeping where it was grabbed.
    const Vec2 inside = bgWorld(300, 0.4f * H());
    h().touchMove(inside);
    h().step();
    EXPECT_FLOAT_EQ(percent(), 0.70f);
    const Vec2 expected = scene->clothSprite->convertToNodeSpace(inside) + scene->grabOffset;
    EXPECT_NEAR(iron->getPositionX(), expected.x, 1e-3);
    EXPECT_NEAR(iron->getPositionY(), expected.y, 1e-3);

    h().stepSeconds(3.05f);
    for (pel::Sprite* drop : scene->waterDrops) EXPECT_EQ(drop->getOpacity(), 0);

    // Lifting ends the drag; the iron stays where it is and the steam stops.
    h().touchUp(inside);
    h().step();
    EXPECT_FALSE(scene->ironDragging);
    EXPECT_FALSE(effectPlaying("Sounds/iron_steam.wav"));
    EXPECT_NEAR(iron->getPositionX(), expected.x, 1e-3);
    EXPECT_EQ(javaLookups("GASendEvent"), 3u);
}

TEST_F(ClothSceneTest, IronedClothEndsInTheChalkScene) {
    ClotheSelection* scene = open();
    startSpraying();
    sprayToFull();
    ASSERT_NE(scene->iron, nullptr);
    ironMoves(280);
    const Vec2 a = ironA(), b = ironB();
    EXPECT_EQ(scene->phase, ClotheSelection::kIroning);
    h().touchMove(a);
    h().step();
    EXPECT_EQ(scene->phase, ClotheSelection::kFinished);
    EXPECT_EQ(percent(), 100);

    // In the last phase moves do nothing; the iron jumps away, then the fade.
    h().touchMove(b);
    h().step();
    EXPECT_EQ(percent(), 100);
    h().touchUp(b);
    h().stepSeconds(0.75f);
    EXPECT_EQ(scene->iron, nullptr);
    h().stepSeconds(0.6f);
    h().step();
    EXPECT_NE(findNode<ChalkCuttingScene>(h().scene()), nullptr);
    EXPECT_EQ(findNode<ClotheSelection>(h().scene()), nullptr);
}

// ---------------------------------------------------------------- timers, back, errors

TEST_F(ClothSceneTest, VoiceAfterHalfASecondAndTheInterstitialAfterTwoAndAHalf) {
    QuiboAdServiceX* ads = QuiboAdServiceX::sharedQuiboAdServiceX();
    ads->QAS_Initialize();
    ads->QAS_InterstitialReady(8, "game_start");
    const std::string shown = "Quibo Ad Services | Ad Type: Interstistial | Method: Show | Network: AdMob | Placement: game_start";
    open();
    h().step(25);
    EXPECT_FALSE(effectPlaying("Sounds/voices/choose_color.wav"));
    h().step(6);
    EXPECT_TRUE(effectPlaying("Sounds/voices/choose_color.wav"));
    h().stepSeconds(1.9f);
    EXPECT_FALSE(pel::logcapture::contains(shown));
    h().stepSeconds(0.15f);
    EXPECT_EQ(pel::logcapture::count(shown), 1u);
    h().stepSeconds(3.0f);
    EXPECT_EQ(pel::logcapture::count(shown), 1u);
    ads->setShowAds(false);
}

TEST_F(ClothSceneTest, DelaysDieWithTheSceneWhenItIsLeftEarly) {
    QuiboAdServiceX* ads = QuiboAdServiceX::sharedQuiboAdServiceX();
    ads->QAS_Initialize();
    ads->QAS_InterstitialReady(8, "game_start");
    open();
    h().step(5);
    h().backKey();
    h().stepSeconds(4.0f);
    EXPECT_NE(findNode<ModeSelectionScene>(h().scene()), nullptr);
    EXPECT_FALSE(pel::logcapture::contains("Method: Show | Network: AdMob | Placement: game_start"));
    ads->setShowAds(false);
}

TEST_F(ClothSceneTest, BackKeyLeadsToThePrincessSelectionWithAClick) {
    open();
    h().stepSeconds(0.6f);
    EffectStarts click("Sounds/click.wav");
    h().backKey();
    EXPECT_TRUE(click.any());
    h().stepSeconds(0.6f);
    h().step();
    EXPECT_NE(findNode<ModeSelectionScene>(h().scene()), nullptr);
    EXPECT_EQ(findNode<ClotheSelection>(h().scene()), nullptr);
}

TEST_F(ClothSceneTest, FillingTheGridWithoutItsViewShowsTheAssertBoxAndCarriesOn) {
    ClotheSelection* scene = open();
    pel::messagebox::clear();
    scene->grid.view = nullptr;
    scene->grid.items->removeAllObjects();
    scene->populateScrollView(gm()->cloths.get());
    ASSERT_EQ(pel::messagebox::shown().size(), 1u);
    EXPECT_EQ(pel::messagebox::shown()[0].title, "Assert error");
    EXPECT_EQ(pel::messagebox::shown()[0].message, "jni/Classes/ClotheSelection function:populateScrollView line:149");
    EXPECT_EQ(scene->grid.items->count(), 9u);
    EXPECT_EQ(scene->grid.menu->getParent(), scene->grid.background);
}

}  // namespace
