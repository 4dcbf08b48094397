// Every link out of the app, each met with each way a parental gate can end:
// a right answer, a wrong one, Cancel, the back key. Only a right answer
// lets the link's bridge be called, exactly once, with its analytics event;
// the scene under the gate stays whatever happens (the back key closes the
// gate only).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "BuildSettings.h"
#include "EndGameScene.h"
#include "ExitDialog.h"
#include "HouseIconsBannerLayer.h"
#include "LeavingFixture.h"
#include "MainMenuScene.h"
#include "PlayGameScene.h"
#include "SceneSteps.h"
#include "pel/services/Settings.h"
#include "pel/ui/Menu.h"
#include "pel/ui/MenuItem.h"

namespace {

using leavingtest::LeavingTest;
using pel::testkit::Harness;
using testsupport::findNode;

enum class Ending { RightAnswer, WrongAnswer, Cancel, BackKey };
const char* const kEndingNames[] = {"RightAnswer", "WrongAnswer", "Cancel", "BackKey"};
void PrintTo(Ending e, std::ostream* out) { *out << kEndingNames[static_cast<int>(e)]; }

struct Link {
    const char* name;
    // Brings up the scene and opens the gate the way a player does; answers
    // the layer that must still run when the gate has gone.
    std::function<pel::Node*(LeavingTest&, Harness&)> open;
    std::string call;   // the leaving Java call a right answer makes
    std::string event;  // the analytics event that goes with it ("" none)
};

std::string q(const std::string& s) { return "\"" + s + "\""; }
std::string eventCall(const char* c, const char* a, const std::string& l) {
    return "AdsHandler.GASendEvent(" + q(c) + "," + q(a) + "," + q(l) + ")";
}
std::string openCall(const std::string& url) { return "PelActivity.openURL(" + q(url) + ")"; }

pel::Node* mainMenu(Harness& h) {
    h.director()->runWithScene(MainMenuScene::scene());
    h.step();
    return testsupport::runningLayer(h);
}

pel::Node* endScene(Harness& h) {
    h.director()->runWithScene(EndGameScene::scene());
    h.step();
    return testsupport::runningLayer(h);
}

pel::MenuItem* onlyItem(pel::Menu* menu) {
    return menu && !menu->getChildren().empty() ? dynamic_cast<pel::MenuItem*>(menu->getChildren()[0].get()) : nullptr;
}

std::string houseAdsStore() {
    return std::string(BuildSettings::Game::storePublisherSearchPrefix()) + BuildSettings::Game::makerPublisherName();
}

const std::vector<Link>& links() {
    static const std::vector<Link> table = {
        {"Parents",
         [](LeavingTest&, Harness& h) {
             pel::Node* menu = mainMenu(h);
             // The menu's buttons: play, app of the day, feedback, for parents.
             h.tap(Harness::worldOf(GameManager::sharedGameManager()->activeMenu->getChildren().at(3).get()));
             return menu;
         },
         openCall(BuildSettings::Game::privacyPolicyUrl()), eventCall("Game_Play", "Button", "More Fun")},
        {"FeedbackStar",
         [](LeavingTest&, Harness& h) {
             GameManager::sharedGameManager()->gameCompleted = true;
             pel::Node* menu = mainMenu(h);
             h.tap(Harness::worldOf(findNode<MainMenuScene>(menu)->feedbackButton));
             return menu;
         },
         "AdsHandler.rateApp(\"\")", ""},
        {"RatePrompt",
         [](LeavingTest&, Harness& h) {
             GameManager* gm = GameManager::sharedGameManager();
             gm->isAfterFirstSession = true;  // a later run of the app, its second end scene
             pel::Settings::getInstance()->setIntegerForKey("GameSessionCount", 0);
             gm->endSceneVisits = 1;
             pel::Node* end = endScene(h);
             h.stepSeconds(2.3f);  // the prompt comes 2.25 s in, as the gate
             return end;
         },
         "AdsHandler.rateApp(\"\")", eventCall("Viral", "Auto", "Rate Us")},
        {"Share",
         [](LeavingTest&, Harness& h) {
             pel::Node* end = endScene(h);
             h.stepSeconds(3.0f);
             h.tap(Harness::worldOf(findNode<EndGameScene>(end)->shareButton));
             return end;
         },
         "AdsHandler.viralShare(" + q(BuildSettings::Game::shareTitle()) + "," +
             q(BuildSettings::Game::shareMessage()) + "," + q(BuildSettings::Game::galleryPictureName()) + ")",
         eventCall("Networking", "Share", "ShareConnect")},
        {"HouseBanner",
         [](LeavingTest&, Harness& h) {
             pel::Node* menu = mainMenu(h);
             QuiboHouseAdsX::sharedQuiboHouseAdsX()->QHA_showHouseBannerAd();
             h.step();
             h.tap(Harness::worldOf(onlyItem(QuiboHouseAdsX::sharedQuiboHouseAdsX()->getBannerMenu())));
             return menu;
         },
         openCall(houseAdsStore()), ""},
        {"HouseInterstitial",
         [](LeavingTest&, Harness& h) {
             pel::Node* menu = mainMenu(h);
             QuiboHouseAdsX::sharedQuiboHouseAdsX()->QHA_showHouseInterstitialAd();
             h.stepSeconds(1.2f);
             pel::MenuItem* ad = onlyItem(QuiboHouseAdsX::sharedQuiboHouseAdsX()->getInterstitialMenu());
             h.tap(ad->convertToWorldSpace(pel::Vec2(100, 100)));
             return menu;
         },
         openCall(houseAdsStore()), ""},
        {"CrossPromoBannerGame",
         [](LeavingTest&, Harness& h) {
             pel::Node* menu = mainMenu(h);
             HouseIconsBannerLayer* banner = HouseIconsBannerLayer::create(LeavingTest::promotedGames(3));
             h.scene()->addChild(banner, 50);
             h.step();
             h.tap(Harness::worldOf(banner->getItems()->at<pel::Node>(0)) + pel::Vec2(10, 10));
             return menu;
         },
         openCall("market://details?id=com.example.game1"),
         eventCall("CrossPromoX", "Banner>MarketAppURL", "com.example.game1")},
        {"CrossPromoBannerPublisher",
         [](LeavingTest&, Harness& h) {
             pel::Node* menu = mainMenu(h);
             HouseIconsBannerLayer* banner = HouseIconsBannerLayer::create(pel::Array::create());
             h.scene()->addChild(banner, 50);
             h.step();
             h.tap(Harness::worldOf(banner->getItems()->at<pel::Node>(0)) + pel::Vec2(20, 20));
             return menu;
         },
         openCall(std::string(BuildSettings::Game::storePublisherSearchPrefix()) +
                  BuildSettings::CrossPromo::makerStoreName()),
         eventCall("CrossPromoX", "Banner>MarketPubURL", BuildSettings::CrossPromo::makerStoreName())},
        {"PromotedGame",
         [](LeavingTest&, Harness& h) {
             PlayGameScene* promo = PlayGameScene::create(nullptr, LeavingTest::promotedGames(3));
             pel::Scene* s = pel::Scene::create();
             s->addChild(promo);
             h.director()->runWithScene(s);
             h.step();
             h.tap(Harness::worldOf(promo->getIconItems()->at<pel::Node>(1)) + pel::Vec2(10, 10));
             return static_cast<pel::Node*>(promo);
         },
         openCall("market://details?id=com.example.game2"),
         eventCall("CrossPromoX", "Scene>MarketAppURL", "com.example.game2")},
    };
    return table;
}

class LinkOutTable : public LeavingTest, public ::testing::WithParamInterface<std::tuple<size_t, Ending>> {};

TEST_P(LinkOutTable, OnlyARightAnswerLeavesAndThenOnce) {
    const Link& link = links()[std::get<0>(GetParam())];
    const Ending ending = std::get<1>(GetParam());
    java_.clearCalls();
    pel::Node* under = link.open(*this, h());
    ASSERT_NE(under, nullptr);
    QuiboParentalGateX* gate = LinkOut::current();
    ASSERT_NE(gate, nullptr) << "the link asked no gate";
    EXPECT_TRUE(watch().calls().empty()) << "it left before the gate was answered";
    EXPECT_TRUE(java_.callsOf(link.call).empty());
    if (!link.event.empty()) {
        EXPECT_EQ(java_.count(link.event), 0u) << "the event goes with the link, not before";
    }

    h().stepSeconds(1.6f);  // the gate has dropped in
    switch (ending) {
    case Ending::RightAnswer:
    case Ending::WrongAnswer:
        testsupport::typeOnGate(h(), gate, testsupport::answerFor(gate, ending == Ending::RightAnswer));
        h().tap(testsupport::gateDoneAt(gate));
        break;
    case Ending::Cancel: h().tap(testsupport::gateCancelAt(gate)); break;
    case Ending::BackKey: h().backKey(); break;
    }
    h().stepSeconds(4.0f);  // the result, the slide-out

    const size_t wanted = ending == Ending::RightAnswer ? 1 : 0;
    EXPECT_EQ(watch().calls().size(), wanted);
    EXPECT_EQ(watch().unearned(), 0);
    EXPECT_EQ(java_.count(link.call), wanted) << "calls: " << ::testing::PrintToString(java_.calls());
    if (!link.event.empty()) {
        EXPECT_EQ(java_.count(link.event), wanted);
    }
    EXPECT_EQ(LinkOut::current(), nullptr);
    EXPECT_EQ(findNode<QuiboParentalGateX>(h().scene()), nullptr) << "the gate is gone";
    EXPECT_EQ(testsupport::runningLayer(h()), under) << "the scene under the gate stays";
    EXPECT_EQ(findNode<ExitDialog>(h().scene()), nullptr) << "the back key went past the gate";
}

INSTANTIATE_TEST_SUITE_P(
    EveryLinkOut, LinkOutTable,
    ::testing::Combine(::testing::Range<size_t>(0, links().size()),
                       ::testing::Values(Ending::RightAnswer, Ending::WrongAnswer, Ending::Cancel, Ending::BackKey)),
    [](const auto& info) {
        return std::string(links()[std::get<0>(info.param)].name) + "_" +
               kEndingNames[static_cast<int>(std::get<1>(info.param))];
    });

// The end scene keeps the child's work when the back key meets a gate: the
// princess still wears her tiara and jewellery, and the try room is not
// entered. A second back key, once the gate has gone, leaves as before.
TEST_F(LeavingTest, TheBackKeyOnTheEndScenesGateKeepsTheDressedPrincess) {
    GameManager* g = gm();
    g->selectedCharacter = g->characters->at<Character>(0);
    g->player->selectedTiara = g->tiaras->at<Taira>(1);
    g->player->selectedJewellery = g->jewellery->at<Jewellary>(1);
    pel::Node* end = endScene(h());
    h().stepSeconds(3.0f);
    auto* scene = findNode<EndGameScene>(end);
    const size_t dressed = scene->princess->getChildrenCount();
    h().tap(Harness::worldOf(scene->shareButton));
    h().step(5);
    h().backKey();
    h().backKey();  // pressed again while it slides away: still the gate's
    h().stepSeconds(2.0f);
    ASSERT_EQ(testsupport::runningLayer(h()), end);
    EXPECT_EQ(scene->princess->getChildrenCount(), dressed);
    EXPECT_EQ(g->player->selectedTiara.get(), g->tiaras->at<Taira>(1));
    EXPECT_EQ(g->player->selectedJewellery.get(), g->jewellery->at<Jewellary>(1));
    h().backKey();
    h().stepSeconds(1.0f);
    EXPECT_NE(testsupport::runningLayer(h()), end) << "without a gate the back key leaves for the try room";
}

// The gate opens at the end scene's scale 1.18 where the window has room
// for it, and smaller where it has not: the panel is whole on every frame.
class GateOnEveryFrame : public LeavingTest, public ::testing::WithParamInterface<pel::Size> {
protected:
    pel::Size frameSize() const override { return GetParam(); }
};

TEST_P(GateOnEveryFrame, ThePanelIsWhole) {
    h().director()->setContentScaleFactor(1024.0f / frameSize().height);
    mainMenu(h());
    h().tap(Harness::worldOf(gm()->activeMenu->getChildren().at(3).get()));  // for parents
    QuiboParentalGateX* gate = LinkOut::current();
    ASSERT_NE(gate, nullptr);
    h().stepSeconds(1.7f);
    const pel::Size win = h().director()->getWinSize();
    const pel::Size s = gate->panelBackground->getContentSize();
    const pel::Vec2 lo = gate->panelBackground->convertToWorldSpace(pel::Vec2());
    const pel::Vec2 hi = gate->panelBackground->convertToWorldSpace(pel::Vec2(s.width, s.height));
    EXPECT_GE(lo.x, 0.0f);
    EXPECT_LE(hi.x, win.width);
    EXPECT_GE(lo.y, 0.0f);
    EXPECT_LE(hi.y, win.height);
    if (frameSize().height == 1024) {
        EXPECT_FLOAT_EQ(gate->getScale(), LinkOut::kGateScale);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, GateOnEveryFrame,
                         ::testing::Values(pel::Size(768, 1024), pel::Size(720, 1280), pel::Size(1080, 2340),
                                           pel::Size(1440, 3200)),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
