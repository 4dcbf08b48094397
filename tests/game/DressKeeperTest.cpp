// The dress in progress: kept at every step, found again after the process
// is gone, continued from the main menu at its step with everything as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "ChalkCuttingScene.h"
#include "ClotheSelection.h"
#include "DecorationScene.h"
#include "DressKeeper.h"
#include "DressSteps.h"
#include "GameFixture.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"
#include "SceneQueries.h"
#include "SewingScene.h"
#include "Stone.h"
#include "TryroomScene.h"
#include "pel/scene/Transition.h"

namespace {

using gametest::GameTest;
using pel::testkit::Harness;
using testsupport::findNode;

pel::Layer* runningLayer(Harness& h) {
    pel::Scene* scene = h.scene();
    if (!scene || dynamic_cast<pel::TransitionScene*>(scene) || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<pel::Layer*>(scene->getChildren().front().get());
}

// A dress with a choice in every field the step has reached.
DressRecord dressAt(const std::string& step) {
    DressRecord r;
    r.step = step;
    r.princess = 2;
    r.cloth = 4;
    const int at = [&] {
        for (int i = 0; i < DressSteps::kKeptCount; ++i)
            if (step == DressSteps::kKept[i]) return i;
        return -1;
    }();
    auto reached = [&](const char* s) {
        for (int i = 0; i <= at; ++i)
            if (std::string(DressSteps::kKept[i]) == s) return true;
        return false;
    };
    if (reached("sew")) r.thread = 3;
    if (reached("decorate")) {
        r.pattern = 1;
        r.embellishment = 2;
        r.stones = {{0, 120, 200}, {3, 150.5f, 260.25f}};
    }
    if (reached("tryroom")) {
        r.tiara = 1;
        r.jewellery = 2;
    }
    return r;
}

struct StepCase {
    const char* step;
    std::function<void(pel::Layer*)> check;  // the scene as it was
};

class DressKeeperTest : public GameTest {
protected:
    DressKeeper* keeper() { return DressKeeper::getInstance(); }

    // A run that gets as far as `r` and is killed there: the scene of the
    // step is running, the keeper has watched it for a while, then the
    // process is gone (nothing more is written).
    void playUntilKilled(const DressRecord& r) {
        keeper()->startWatching();
        h().director()->runWithScene(DressSteps::open(r));
        h().stepSeconds(0.5f);
        ASSERT_EQ(DressSteps::stepOf(runningLayer(h())), r.step);
    }

    // The next process: a new harness, game manager and keeper on the same
    // data folder; the main menu with its continue button.
    MainMenuScene* restart() {
        harness_.reset();
        harness_ = std::make_unique<Harness>(frameSize());
        gametest::startRun(data_.path());
        h().director()->setContentScaleFactor(1024.0f / frameSize().height);
        keeper()->startWatching();
        return testsupport::openScene<MainMenuScene>(h());
    }
};

TEST_F(DressKeeperTest, EveryStepKilledRestartedAndContinuedComesBackAsItWas) {
    const StepCase cases[] = {
        {"cloth",
         [](pel::Layer* l) {
             auto* c = dynamic_cast<ClotheSelection*>(l);
             EXPECT_EQ(c->phase, ClotheSelection::kChoosing);
             EXPECT_TRUE(c->nextButton->isVisible());  // the cloth counts as tapped
             EXPECT_EQ(c->clothSprite->getColor(), GameManager::sharedGameManager()->cloths->at<Clothe>(4)->colour);
         }},
        {"spray",
         [](pel::Layer* l) {
             auto* c = dynamic_cast<ClotheSelection*>(l);
             EXPECT_EQ(c->phase, ClotheSelection::kSpraying);
             EXPECT_NE(c->sprayBottle, nullptr);
         }},
        {"iron",
         [](pel::Layer* l) {
             auto* c = dynamic_cast<ClotheSelection*>(l);
             EXPECT_EQ(c->phase, ClotheSelection::kIroning);
             EXPECT_NE(c->iron, nullptr);
             EXPECT_EQ(c->sprayBottle, nullptr);
         }},
        {"chalk",
         [](pel::Layer* l) { EXPECT_EQ(dynamic_cast<ChalkCuttingScene*>(l)->mode, 1); }},
        {"cut",
         [](pel::Layer* l) {
             auto* c = dynamic_cast<ChalkCuttingScene*>(l);
             EXPECT_EQ(c->mode, 2);
             for (pel::Sprite* line : c->chalkLine) EXPECT_EQ(line->getOpacity(), 255);
         }},
        {"sew", [](pel::Layer* l) { EXPECT_NE(dynamic_cast<SewingScene*>(l), nullptr); }},
        {"decorate",
         [](pel::Layer* l) {
             auto* d = dynamic_cast<DecorationScene*>(l);
             EXPECT_NE(d->patternSprite, nullptr);
             EXPECT_NE(d->embellishmentSprite, nullptr);
             ASSERT_EQ(d->stoneSprites->count(), 2u);
             EXPECT_EQ(d->stoneSprites->at<pel::Node>(1)->getPosition(), pel::Vec2(150.5f, 260.25f));
         }},
        {"tryroom",
         [](pel::Layer* l) {
             auto* t = dynamic_cast<TryroomScene*>(l);
             EXPECT_NE(t->tiaraSprite, nullptr);
             EXPECT_NE(t->jewellerySprite, nullptr);
         }},
    };
    ASSERT_EQ(sizeof cases / sizeof cases[0], static_cast<size_t>(DressSteps::kKeptCount));
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.step);
        const DressRecord dress = dressAt(c.step);
        playUntilKilled(dress);

        MainMenuScene* menu = restart();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->continueButton, nullptr);
        EXPECT_EQ(menu->continueButton->getName(), "continue");
        pel::logcapture::clear();
        java_.clear();
        h().tap(Harness::worldOf(menu->continueButton));
        h().stepSeconds(1.5f);

        pel::Layer* layer = runningLayer(h());
        ASSERT_EQ(DressSteps::stepOf(layer), c.step);
        EXPECT_TRUE(pel::logcapture::contains(std::string("dress: continuing at ") + c.step));
        EXPECT_EQ(DressSteps::recordOf(layer), dress) << DressSteps::recordOf(layer).summary();
        EXPECT_EQ(javaLookups("GASendScreenMeasure"), 1u);  // the step's screen view, as usual
        c.check(layer);
        DressKeeper::destroyForTesting();
        std::remove((data_.path() + "/" + DressKeeper::kFileName).c_str());
    }
}

TEST_F(DressKeeperTest, PlayKeepsTheUnfinishedDressUntilTheNewPrincessIsChosen) {
    keeper()->keep(dressAt("decorate"));
    MainMenuScene* menu = restart();
    ASSERT_NE(menu->continueButton, nullptr);
    h().tap(Harness::worldOf(menu->playButton));
    h().stepSeconds(1.5f);
    auto* mode = dynamic_cast<ModeSelectionScene*>(runningLayer(h()));
    ASSERT_NE(mode, nullptr);
    DressRecord stored;
    ASSERT_TRUE(keeper()->stored(stored));
    EXPECT_EQ(stored, dressAt("decorate"));  // a tap on play by mistake loses nothing

    // Back at the menu, it is still on offer.
    mode->keyBackClicked();
    h().stepSeconds(1.5f);
    menu = dynamic_cast<MainMenuScene*>(runningLayer(h()));
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->continueButton, nullptr);

    // A princess chosen: the new dress replaces it.
    h().tap(Harness::worldOf(menu->playButton));
    h().stepSeconds(1.5f);
    dynamic_cast<ModeSelectionScene*>(runningLayer(h()))->nextBtnPressed();
    h().stepSeconds(1.5f);
    ASSERT_TRUE(keeper()->stored(stored));
    EXPECT_EQ(stored.step, "cloth");
    EXPECT_EQ(stored.pattern, -1);
    EXPECT_TRUE(stored.stones.empty());
}

TEST_F(DressKeeperTest, NoDressNoContinueButtonAndTheAlbumTakingItFinishesTheDress) {
    EXPECT_EQ(restart()->continueButton, nullptr);
    keeper()->keep(dressAt("tryroom"));
    EXPECT_TRUE(keeper()->hasDress());
    auto* room = dynamic_cast<TryroomScene*>(enterScene([] { return DressSteps::open(dressAt("tryroom")); }));
    ASSERT_NE(room, nullptr);
    room->nextBtnPressed();
    h().stepSeconds(1.0f);
    EXPECT_TRUE(keeper()->hasDress());  // until the album has it
    h().stepSeconds(2.0f);              // the photo is taken 2.5 s in
    Album::getInstance()->finish();
    ASSERT_EQ(Album::getInstance()->dresses().size(), 1u);
    EXPECT_FALSE(keeper()->hasDress());
    EXPECT_EQ(restart()->continueButton, nullptr);
}

TEST_F(DressKeeperTest, ABrokenFileIsKeptAsideLoggedAndTheGameStartsFresh) {
    keeper()->keep(dressAt("sew"));
    DressKeeper::destroyForTesting();
    const std::string file = data_.path() + "/" + DressKeeper::kFileName;
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(30);
        f.put('#');  // one byte changed: the checksum no longer matches
    }
    MainMenuScene* menu = restart();
    EXPECT_EQ(menu->continueButton, nullptr);
    EXPECT_TRUE(pel::logcapture::contains("dress: the dress in progress could not be read"));
    std::ifstream aside(file + ".corrupt");
    EXPECT_TRUE(aside.good());
}

TEST_F(DressKeeperTest, OutOfCatalogChoicesInTheFileAreDroppedAndSaid) {
    DressRecord r = dressAt("decorate");
    r.pattern = 999;
    r.stones.push_back({555, 1, 2});
    keeper()->keep(r);
    DressKeeper::destroyForTesting();
    pel::logcapture::clear();
    DressRecord back;
    ASSERT_TRUE(keeper()->stored(back));
    EXPECT_EQ(back.pattern, -1);
    EXPECT_EQ(back.stones.size(), 2u);
    EXPECT_TRUE(pel::logcapture::contains("dress: pattern 999 is not in the catalog"));
}

TEST_F(DressKeeperTest, KillsDuringTheWritesLeaveTheOldOrTheNewDress) {
    // A child keeps the dress over and over, each time with one stone more;
    // it is killed at a random moment. The file it leaves must read back
    // whole: one of the dresses it wrote, never a broken one.
#ifdef __SANITIZE_ADDRESS__
    const int kKills = 8;
#else
    const int kKills = 30;
#endif
    std::mt19937 rng(20261231);
    for (int kill = 0; kill < kKills; ++kill) {
        DressKeeper::destroyForTesting();
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            pel::logcapture::setEcho(false);
            DressRecord r = dressAt("decorate");
            r.stones.clear();
            for (int n = 0;; ++n) {
                r.stones.push_back({n % 4, float(n), float(2 * n)});
                if (r.stones.size() > 150) r.stones.clear();
                DressKeeper::getInstance()->keep(r);
                if (n == 0) DressKeeper::getInstance()->finishWrites();  // one dress on disk before the kill
                if (n == 0 && ::write(ready[1], "r", 1) != 1) _exit(3);
            }
        }
        char byte = 0;
        ::close(ready[1]);
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::usleep(std::uniform_int_distribution<int>(0, 20000)(rng));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        DressKeeper::destroyForTesting();
        pel::logcapture::clear();
        DressRecord back;
        ASSERT_TRUE(keeper()->stored(back)) << "after kill " << kill;
        EXPECT_FALSE(pel::logcapture::contains("corrupt"));
        // Stone n sits at (n, 2n): the stones are one whole write's.
        for (size_t i = 0; i < back.stones.size(); ++i)
            ASSERT_EQ(back.stones[i].y, 2 * back.stones[i].x) << "after kill " << kill;
    }
}

TEST_F(DressKeeperTest, AKillRightAfterAKeepReturnsLeavesThatDressOrTheOneBefore) {
    // The file is written on the keeper's own thread: killed the moment
    // keep() has returned, the child finds the new dress or the one kept
    // before it, whole, never none; once finishWrites() or keepNow() (the
    // app going away) has returned, the last thing given, a finished dress's
    // end among it.
    const DressRecord before = dressAt("sew"), after = dressAt("decorate");
    enum class Then { Nothing, FinishWrites, ForgetAndKeepNow };
    struct Case {
        const char* what;
        Then then;
    };
    const Case cases[] = {
        {"killed right after keep", Then::Nothing},
        {"killed after finishWrites", Then::FinishWrites},
        {"the dress finished, killed after keepNow", Then::ForgetAndKeepNow},
    };
    for (const Case& c : cases) {
        for (int kill = 0; kill < 6; ++kill) {
            SCOPED_TRACE(std::string(c.what) + ", kill " + std::to_string(kill));
            DressKeeper::destroyForTesting();
            std::remove((data_.path() + "/" + DressKeeper::kFileName).c_str());
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                pel::logcapture::setEcho(false);
                DressKeeper* k = DressKeeper::getInstance();
                k->keep(before);
                k->finishWrites();
                k->keep(after);
                if (c.then == Then::FinishWrites) k->finishWrites();
                if (c.then == Then::ForgetAndKeepNow) {
                    k->forget();
                    k->keepNow();
                }
                if (::write(ready[1], "r", 1) != 1) _exit(3);
                for (;;) ::pause();
            }
            char byte = 0;
            ::close(ready[1]);
            ASSERT_EQ(::read(ready[0], &byte, 1), 1);
            ::close(ready[0]);
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status));
            DressKeeper::destroyForTesting();
            DressRecord back;
            const bool stored = keeper()->stored(back);
            switch (c.then) {
                case Then::Nothing:
                    ASSERT_TRUE(stored);
                    EXPECT_TRUE(back == before || back == after) << back.summary();
                    break;
                case Then::FinishWrites:
                    ASSERT_TRUE(stored);
                    EXPECT_EQ(back, after);
                    break;
                case Then::ForgetAndKeepNow:
                    EXPECT_FALSE(stored) << back.summary();
                    break;
            }
        }
    }
}

TEST_F(DressKeeperTest, WritesAreSaidOnceOnDiskAndTheLastOneWins) {
    keeper()->startWatching();
    ASSERT_NE(enterScene([] { return DressSteps::open(dressAt("decorate")); }), nullptr);
    h().stepSeconds(0.5f);
    keeper()->finishWrites();
    EXPECT_TRUE(pel::logcapture::contains("dress: kept at decorate"));
    // A moved stone: written within the choice interval, said once on disk.
    GameManager::sharedGameManager()->player->placedStones->at<Stone>(0)->setPosition(pel::Vec2(11, 13));
    h().stepSeconds(0.5f);
    keeper()->finishWrites();
    EXPECT_TRUE(pel::logcapture::contains("dress: choices kept"));
    DressKeeper::destroyForTesting();
    DressRecord back;
    ASSERT_TRUE(keeper()->stored(back));
    EXPECT_EQ(back.stones.at(0).x, 11);
    EXPECT_EQ(back.stones.at(0).y, 13);
}

TEST_F(DressKeeperTest, GoingToTheBackgroundWritesAChoiceMadeJustNow) {
    keeper()->startWatching();
    ASSERT_NE(enterScene([] { return DressSteps::open(dressAt("decorate")); }), nullptr);
    h().stepSeconds(0.5f);
    // A stone moved, and the app goes away within the choice interval.
    GameManager::sharedGameManager()->player->placedStones->at<Stone>(0)->setPosition(pel::Vec2(7, 9));
    h().step();
    h().step();
    keeper()->keepNow();
    DressKeeper::destroyForTesting();
    DressRecord back;
    ASSERT_TRUE(keeper()->stored(back));
    EXPECT_EQ(back.stones.at(0).x, 7);
    EXPECT_EQ(back.stones.at(0).y, 9);
}

}  // namespace

namespace {

// The same dress continued on a phone of another shape: the stones sit at
// the same places on the dress picture.
class DressOnAnotherFrameTest : public DressKeeperTest {
protected:
    pel::Size frameSize() const override { return frame_; }
    pel::Size frame_{768, 1024};
};

TEST_F(DressOnAnotherFrameTest, StonesKeepTheirPlacesOnTheDressPicture) {
    auto stoneShare = [&]() {
        auto* d = dynamic_cast<DecorationScene*>(runningLayer(h()));
        EXPECT_NE(d, nullptr);
        if (!d || d->stoneSprites->count() == 0) return pel::Vec2();
        const pel::Vec2 at = d->stoneSprites->at<pel::Node>(0)->getPosition();
        const pel::Size s = d->dress->getContentSize();
        return pel::Vec2(at.x / s.width, at.y / s.height);
    };
    h().director()->setContentScaleFactor(1.0f);
    playUntilKilled(dressAt("decorate"));
    const pel::Vec2 before = stoneShare();

    frame_ = pel::Size(1080, 2340);
    MainMenuScene* menu = restart();
    h().tap(Harness::worldOf(menu->continueButton));
    h().stepSeconds(1.5f);
    const pel::Vec2 after = stoneShare();
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
}

}  // namespace
