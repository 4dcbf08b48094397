// A storm of seeded random input over every scene: taps (half of them on a
// button the scene shows, the others anywhere, off the frame too), drags,
// back keys and frames now and then. Whenever a parental gate is up, most
// taps land on its keys, so it is answered at random (now and then a
// grown-up walks by and answers it right). Wherever the input leads, no
// bridge that leaves the app is called without a right answer before it,
// and each right answer leaves once.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ChalkCuttingScene.h"
#include "ClotheSelection.h"
#include "DecorationScene.h"
#include "EndGameScene.h"
#include "FreeGamePromoScene.h"
#include "HouseIconsBannerLayer.h"
#include "LeavingFixture.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"
#include "PlayGameScene.h"
#include "SewingScene.h"
#include "TryroomScene.h"
#include "pel/media/Texture.h"
#include "pel/scene/Sprite.h"
#include "pel/services/Settings.h"
#include "pel/ui/Menu.h"
#include "pel/ui/MenuItem.h"

namespace {

using leavingtest::LeavingTest;
using pel::Vec2;
using pel::testkit::Harness;

constexpr int kEvents = 50000;  // over all scenes

struct SceneCase {
    const char* name;
    // Sets the game up and runs the scene (on a fresh director).
    std::function<void(Harness&)> run;
};

void runScene(Harness& h, pel::Scene* scene) {
    h.director()->runWithScene(scene);
    h.step();
}
pel::Scene* wrapped(pel::Layer* layer) {
    pel::Scene* s = pel::Scene::create();
    s->addChild(layer);
    return s;
}

const std::vector<SceneCase>& scenes() {
    static const std::vector<SceneCase> cases = {
        {"main menu with the feedback star, the house banner and the icons banner",
         [](Harness& h) {
             GameManager::sharedGameManager()->gameCompleted = true;
             runScene(h, MainMenuScene::scene());
             QuiboHouseAdsX::sharedQuiboHouseAdsX()->QHA_showHouseBannerAd();
             h.scene()->addChild(HouseIconsBannerLayer::create(LeavingTest::promotedGames(4)), 50);
         }},
        {"main menu under the house interstitial",
         [](Harness& h) {
             runScene(h, MainMenuScene::scene());
             QuiboHouseAdsX::sharedQuiboHouseAdsX()->QHA_showHouseInterstitialAd();
         }},
        {"princess selection", [](Harness& h) { runScene(h, ModeSelectionScene::scene()); }},
        {"cloth", [](Harness& h) { runScene(h, ClotheSelection::scene()); }},
        {"chalk", [](Harness& h) { runScene(h, ChalkCuttingScene::scene()); }},
        {"sewing", [](Harness& h) { runScene(h, SewingScene::scene()); }},
        {"decoration", [](Harness& h) { runScene(h, DecorationScene::scene()); }},
        {"try room", [](Harness& h) { runScene(h, TryroomScene::scene()); }},
        {"end scene, second visit of a later run (the rate prompt)",
         [](Harness& h) {
             GameManager* gm = GameManager::sharedGameManager();
             gm->isAfterFirstSession = true;
             pel::Settings::getInstance()->setIntegerForKey("GameSessionCount", 0);
             gm->endSceneVisits = 1;
             runScene(h, EndGameScene::scene());
         }},
        {"promoted games", [](Harness& h) { runScene(h, wrapped(PlayGameScene::create(nullptr, LeavingTest::promotedGames(6)))); }},
        {"announcement", [](Harness& h) { runScene(h, wrapped(FreeGamePromoScene::create(nullptr))); }},
    };
    return cases;
}

// Every button the running scene shows now (visible all the way up, in an
// enabled menu), the gate's keys included.
void visibleButtons(pel::Node* node, std::vector<pel::MenuItem*>& out) {
    if (!node || !node->isVisible()) return;
    if (auto* menu = dynamic_cast<pel::Menu*>(node))
        if (!menu->isEnabled()) return;
    if (auto* item = dynamic_cast<pel::MenuItem*>(node))
        if (item->isEnabled()) out.push_back(item);
    for (auto& c : node->getChildren()) visibleButtons(c.get(), out);
}

// Every picture of the game, decoded once and kept while the storm runs:
// each scene change would otherwise decode its pictures anew, and decoding
// is most of a storm's time (under the sanitizers most of all).
std::vector<pel::RefPtr<pel::Texture>> keepEveryPicture() {
    std::vector<pel::RefPtr<pel::Texture>> kept;
    std::ifstream manifest(std::string(PEL_SOURCE_ROOT) + "/tools/assets/manifest.txt");
    for (std::string path; std::getline(manifest, path);)
        if (path.size() > 4 && path[0] != '#' && path.compare(path.size() - 4, 4, ".png") == 0)
            if (pel::Texture* t = pel::TextureCache::getInstance()->addImage(path)) kept.emplace_back(t);
    return kept;
}

class LeavingStorm : public LeavingTest {
protected:
    void fresh() {
        QuiboHouseAdsX::sharedQuiboHouseAdsX()->QHA_hideHouseInterstitialAd();
        QuiboHouseAdsX::sharedQuiboHouseAdsX()->QHA_hideHouseBannerAd();
        harness_.reset();
        harness_ = std::make_unique<Harness>(frameSize());
        gametest::startRun(data_.path());
        h().director()->setContentScaleFactor(1024.0f / frameSize().height);
        GameManager* gm = GameManager::sharedGameManager();
        gm->player->selectedCloth = gm->cloths->at<Clothe>(0);
        gm->selectedCharacter = gm->characters->at<Character>(0);
    }

    // A finger's tap: down and up where it landed, with no frame between
    // (frames come by themselves, now and then).
    void tap(Vec2 p) {
        h().touchDown(p);
        h().touchUp(p);
    }
    // A tap on the gate's keys: mostly digits, then Done, now and then Cancel.
    void tapGate(QuiboParentalGateX* gate) {
        const int k = pick(0, 99);
        if (k < 70) tap(testsupport::gateDigitAt(gate, pick(0, 9)));
        else if (k < 92) pressDone(gate);
        else tap(testsupport::gateCancelAt(gate));
    }
    // Done: a random answer as typed so far, or now and then a grown-up who
    // waits for the panel to settle and types the right one. The gate's
    // logged results say which presses it took.
    void pressDone(QuiboParentalGateX* gate) {
        const bool grownUp = pick(0, 9) == 0;
        pel::RefPtr<QuiboParentalGateX> keep(gate);  // the scene may go while the grown-up waits
        if (grownUp) {
            h().stepSeconds(1.6f);
            if (LinkOut::current() != gate) return;
            for (char d : testsupport::answerFor(gate, true)) tap(testsupport::gateDigitAt(gate, d - '0'));
        }
        const bool right = gate->entryText() == std::to_string(gate->expectedAnswer);
        const int decided = watch().rightAnswers() + watch().wrongAnswers();
        tap(testsupport::gateDoneAt(gate));
        if (watch().rightAnswers() + watch().wrongAnswers() == decided) return;  // it was not taken
        if (grownUp) {
            grownUps_ += right;  // (a grown-up who finds digits typed before cannot undo them)
        } else {
            ++randomAnswers_;
            randomRight_ += right;
        }
    }

    Vec2 anywhere() {
        const pel::Size w = h().director()->getWinSize();
        return Vec2(std::uniform_real_distribution<float>(-0.1f * w.width, 1.1f * w.width)(rng_),
                    std::uniform_real_distribution<float>(-0.1f * w.height, 1.1f * w.height)(rng_));
    }
    Vec2 onAButton() {
        std::vector<pel::MenuItem*> buttons;
        visibleButtons(h().scene(), buttons);
        if (buttons.empty()) return anywhere();
        return Harness::worldOf(buttons[static_cast<size_t>(pick(0, static_cast<int>(buttons.size()) - 1))]);
    }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // `events` inputs on whatever scene runs; a game ended by the exit
    // dialog's yes starts again on the same scene.
    void storm(const SceneCase& c, int events) {
        fresh();
        c.run(h());
        for (int i = 0; i < events; ++i) {
            if (h().director()->hasEnded() || !h().scene()) {
                ++restarts_;
                fresh();
                c.run(h());
            }
            QuiboParentalGateX* gate = LinkOut::current();
            const int k = pick(0, 99);
            if (gate && k < 60) {
                tapGate(gate);
            } else if (k < 50) {
                tap(k < 30 ? onAButton() : anywhere());
            } else if (k < 72) {
                // A drag in a few moves, a frame now and then.
                Vec2 at = k < 62 ? onAButton() : anywhere();
                h().touchDown(at);
                for (int m = pick(1, 8); m > 0; --m) {
                    at += Vec2(static_cast<float>(pick(-60, 60)), static_cast<float>(pick(-60, 60)));
                    h().touchMove(at);
                    if (m % 3 == 0) h().step();
                }
                h().touchUp(at);
            } else if (k < 76) {
                h().backKey();
            } else if (k < 80) {
                h().touchDown(anywhere(), 1);  // a second finger, lifted somewhere else
                h().touchUp(anywhere(), 1);
            } else if (k < 90) {
                h().step(pick(1, 3));
            }
            // (the rest: a pause between two events)
        }
        h().stepSeconds(3.0f);
    }

    std::mt19937 rng_{27};
    std::vector<pel::RefPtr<pel::Texture>> pictures_ = keepEveryPicture();
    int randomAnswers_ = 0, randomRight_ = 0, grownUps_ = 0, restarts_ = 0;
};

TEST_F(LeavingStorm, NothingLeavesTheAppWithoutARightAnswerBeforeIt) {
    const std::vector<SceneCase>& cases = scenes();
    const int each = kEvents / static_cast<int>(cases.size());
    int total = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const int events = i + 1 == cases.size() ? kEvents - total : each;
        storm(cases[i], events);
        total += events;
        EXPECT_EQ(watch().unearned(), 0) << "left the app without a right answer: " << ::testing::PrintToString(watch().calls());
    }
    EXPECT_EQ(total, kEvents);
    EXPECT_GT(pictures_.size(), 100u) << "the pictures were not found";
    EXPECT_EQ(watch().unearned(), 0);
    // Every gate is a link's: each right answer left once, and only then.
    EXPECT_EQ(static_cast<int>(watch().calls().size()), watch().rightAnswers());
    EXPECT_GT(grownUps_, 0);
    EXPECT_GT(randomAnswers_, 50) << "the storm hardly met a gate";
    std::printf("storm: %d events over %zu scenes (%d restarts after the exit dialog's yes), %zu calls out of the app\n",
                total, cases.size(), restarts_, watch().calls().size());
    std::printf("storm: random answers right %d of %d (%.2f%%); the questions are a + b or |a - b| with a in 1..99 and "
                "b in 1..50, so answers lie in 0..149 and a uniform guess in that range is right 1 time in 150 "
                "(0.67%%); grown-ups answered %d gates right\n",
                randomRight_, randomAnswers_, randomAnswers_ ? 100.0 * randomRight_ / randomAnswers_ : 0.0,
                grownUps_);
}

}  // namespace
