// The sewing step through real taps: the layout it starts with, the machine
// button's 3.5 s lock, which seam each press sews and in which colour, the
// dress's path under the needle and the next button (where it and the back
// button lead is tests/game's step order test).
#include "SewingFixture.h"
#include "pel/services/MessageBox.h"

using namespace sewingtest;
using pel::Vec2;
using testsupport::effectPlaying;

namespace {

// ---------------------------------------------------------------- layout

TEST_F(SewingSceneTest, StartsWithTheTintedDressUnderTheMachineAndTheThreadGrid) {
    SewingScene* l = start();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(javaLookups("GASendScreenMeasure"), 1u);
    EXPECT_FALSE(l->nextButton->isVisible());
    EXPECT_TRUE(l->backButton->isVisible());
    EXPECT_TRUE(l->machineButton->isEnabled());
    EXPECT_EQ(l->pieceIndex, 0);

    const pel::Color3B tint = gm()->player->selectedCloth->getColor();
    EXPECT_EQ(l->dressHolder->getColor(), tint);
    EXPECT_EQ(l->dressPiece->getColor(), tint);
    EXPECT_EQ(l->clothContainer->getOpacity(), 0);
    EXPECT_FLOAT_EQ(l->clothContainer->getScale(), 0.75f);
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(l->threadPieces[q]->getOpacity(), 0) << seamName(q);
        EXPECT_FALSE(l->pieceSewn[q]) << seamName(q);
    }
    // The dress passes between the machine's two halves.
    EXPECT_LT(l->machineBottom->getZOrder(), l->clothContainer->getZOrder());
    EXPECT_LT(l->clothContainer->getZOrder(), l->machineTop->getZOrder());

    // One button per thread, the first at the right end, 0.24 grid widths apart.
    ASSERT_EQ(l->grid.items->count(), gm()->threads->count());
    const float gw = l->grid.background->getContentSize().width;
    EXPECT_EQ(l->grid.items->at<pel::Node>(0)->getPositionX(), static_cast<float>(static_cast<int>(2.1f * gw)));
    for (size_t i = 1; i < l->grid.items->count(); ++i)
        EXPECT_NEAR(l->grid.items->at<pel::Node>(i - 1)->getPositionX() - l->grid.items->at<pel::Node>(i)->getPositionX(),
                    0.24f * gw, 1.0f);
}

TEST_F(SewingSceneTest, AsksToChooseAThreadAfterOneSecond) {
    start();
    h().stepSeconds(0.9f);
    EXPECT_FALSE(effectPlaying("Sounds/voices/choose_thread.wav"));
    h().stepSeconds(0.15f);
    EXPECT_TRUE(effectPlaying("Sounds/voices/choose_thread.wav"));
}

// ---------------------------------------------------------------- the machine button

// A first press, then a second tap this long after it: the button takes it
// only once it is ready again, 3.5 s after the first.
struct LockCase {
    const char* name;
    float secondTapAfter;
    int pressesTaken;
};

class SewingLockTest : public SewingSceneTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(SewingLockTest, TheButtonTakesAPressOnlyWhenReadyAgain) {
    SewingScene* l = start();
    pressMachine();
    EXPECT_FALSE(l->machineButton->isEnabled());
    EXPECT_TRUE(effectPlaying("Sounds/sewing_machine.wav"));
    h().stepSeconds(GetParam().secondTapAfter);
    pressMachine();
    EXPECT_EQ(l->pieceIndex, GetParam().pressesTaken);
}

INSTANTIATE_TEST_SUITE_P(Timing, SewingLockTest,
                         ::testing::Values(LockCase{"WhileTheNeedleBobs", 0.5f, 1},
                                           LockCase{"AsTheButtonStillSpins", 3.3f, 1},
                                           LockCase{"OnceReadyAgain", 3.6f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SewingSceneTest, TheMachineRunsHalfASecondAfterThePressAndIsReadyAfterThreeAndAHalf) {
    SewingScene* l = start();
    const pel::Size top = l->machineTop->getContentSize();
    const Vec2 needleRest = l->needle->getPosition();
    EXPECT_NEAR(needleRest.y, 0.2f * top.height, 0.01f);
    pressMachine();
    h().stepSeconds(0.4f);
    EXPECT_EQ(l->needle->numberOfRunningActions(), 0u);
    EXPECT_EQ(l->machineButton->getRotation(), 0.0f);
    h().stepSeconds(0.2f);
    EXPECT_GT(l->needle->numberOfRunningActions(), 0u);
    EXPECT_GT(l->machineButton->getRotation(), 0.0f);
    h().stepSeconds(1.4f);
    // Halfway through its six turns.
    EXPECT_NEAR(l->machineButton->getRotation(), 1080.0f, 30.0f);
    h().stepSeconds(1.55f);
    // Bobbing is over: the needle rests a little lower than it started.
    EXPECT_EQ(l->needle->numberOfRunningActions(), 0u);
    EXPECT_NEAR(l->needle->getPositionY(), 0.18f * top.height, 0.01f);
    EXPECT_TRUE(l->machineButton->isEnabled());
    EXPECT_NEAR(l->machineButton->getRotation(), 2160.0f, 0.01f);
}

// ---------------------------------------------------------------- seams and colours

// One press of a script: the thread tapped before it (-1 none), the thread
// tapped while its seam fades in (-1 none), the seam it sews and the thread
// whose colour that seam takes (-1: the blank thread of a fresh record, black).
struct Press {
    int threadBefore;
    int threadMidway;
    int seam;
    int colourOf;
};

TEST_F(SewingSceneTest, EachPressSewsTheNextSeamInTheThreadChosenAtThatMoment) {
    const Press script[] = {
        {-1, -1, Seam::TopLeft, -1},      // no thread yet: black
        {3, 5, Seam::TopRight, 3},        // a thread tapped mid-seam leaves that seam alone...
        {-1, -1, Seam::BottomRight, 5},   // ...and sews the next
        {-1, 0, Seam::BottomLeft, 5},
        {1, -1, Seam::TopLeft, 1},        // the fifth press sews the first seam again
    };
    SewingScene* l = start();
    h().stepSeconds(2.1f);  // the grid's hint swing is over
    pel::Color3B expected[4] = {};
    for (size_t k = 0; k < sizeof script / sizeof script[0]; ++k) {
        const Press& p = script[k];
        SCOPED_TRACE("press " + std::to_string(k + 1) + ", " + seamName(p.seam));
        if (p.threadBefore >= 0) chooseThread(p.threadBefore);
        pressMachine();
        expected[p.seam] = p.colourOf >= 0 ? catalogThread(p.colourOf)->colour : pel::Color3B(0, 0, 0);
        // Its fade starts again from transparent.
        EXPECT_LT(l->threadPieces[p.seam]->getOpacity(), 20);
        h().stepSeconds(1.0f);
        if (p.threadMidway >= 0) chooseThread(p.threadMidway);
        h().stepSeconds(2.6f);
        for (int q = 0; q < 4; ++q) EXPECT_EQ(l->threadPieces[q]->getColor(), expected[q]) << seamName(q);
        EXPECT_EQ(l->threadPieces[p.seam]->getOpacity(), 255);
        EXPECT_TRUE(l->pieceSewn[p.seam]);
    }
    EXPECT_EQ(gm()->player->selectedThread.get(), catalogThread(1));
}

TEST_F(SewingSceneTest, AThreadTapChangesNothingOnScreenAndMakesNoSound) {
    SewingScene* l = start();
    h().stepSeconds(2.1f);
    pel::AudioEngine::getInstance()->stopAllEffects();
    chooseThread(4);
    EXPECT_EQ(gm()->player->selectedThread.get(), catalogThread(4));
    EXPECT_TRUE(pel::AudioEngine::getInstance()->debugState().effects.empty());
    for (int q = 0; q < 4; ++q) EXPECT_EQ(l->threadPieces[q]->getOpacity(), 0) << seamName(q);
}

// ---------------------------------------------------------------- the dress's path

// Each press of a round: where the dress is when the machine starts (0.5 s)
// and how long its whole path takes; every path ends at (0.5, 0.6).
struct PathCase {
    Vec2 firstStop;
    float seconds;
};

// The paths as the design gives them, on its tablet frame (on a phone the
// dress turns back short of the side, as the narrow-frame tests check).
class SewingOnTheTabletTest : public SewingSceneTest {
protected:
    pel::Size frameSize() const override { return pel::Size(768, 1024); }
};

TEST_F(SewingOnTheTabletTest, EachPressCarriesTheDressAlongItsOwnPath) {
    const PathCase round[] = {{Vec2(0.65f, 0.6f), 4.5f}, {Vec2(0.525f, 0.39f), 4.0f}, {Vec2(0.42f, 0.6f), 4.5f},
                              {Vec2(0.52f, 0.8f), 5.0f}};
    start();
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("press " + std::to_string(i + 1));
        pressMachine();
        h().stepSeconds(0.5f);
        EXPECT_NEAR(dressAt().x, round[i].firstStop.x, 0.006f);
        EXPECT_NEAR(dressAt().y, round[i].firstStop.y, 0.006f);
        h().stepSeconds(round[i].seconds - 0.5f);
        EXPECT_NEAR(dressAt().x, 0.5f, 0.001f);
        EXPECT_NEAR(dressAt().y, 0.6f, 0.001f);
        h().stepSeconds(0.1f);
    }
}

// ---------------------------------------------------------------- the next button

TEST_F(SewingSceneTest, TheNextButtonAppearsWhenTheButtonIsReadyAfterTheFourthPress) {
    SewingScene* l = start();
    for (int press = 1; press <= 4; ++press) {
        pressMachine();
        EXPECT_FALSE(l->nextButton->isVisible()) << "at press " << press;
        h().stepSeconds(3.4f);
        EXPECT_FALSE(l->nextButton->isVisible()) << "before the button is ready after press " << press;
        h().stepSeconds(0.15f);
        EXPECT_EQ(l->nextButton->isVisible(), press == 4) << "once ready after press " << press;
    }
    EXPECT_GT(l->nextButton->numberOfRunningActions(), 0u);  // it slides to and fro
}

}  // namespace
