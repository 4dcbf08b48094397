// The loading scene and the two promotion scenes, and the game's start with
// the configuration flow on, against the development server.
#include "DevServer.h"
#include "CrossPromoFixture.h"
#include "FreeGamePromoScene.h"
#include "HouseIconsBannerLayer.h"
#include "LoadingScene.h"
#include "MainMenuScene.h"
#include "PlayGameScene.h"
#include "pel/scene/Transition.h"

using namespace crosspromotest;
using testsupport::findNode;

namespace {

template <class T>
T* runningLayer(pel::testkit::Harness& h) {
    pel::Scene* s = h.scene();
    if (!s || dynamic_cast<pel::TransitionScene*>(s) || s->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(s->getChildren()[0].get());
}

}  // namespace

class LoadingSceneTest : public CrossPromoTest {
protected:
    LoadingScene* start() {
        LoadingScene* l = CrossPromoX::sharedCrossPromoX()->CPX_showLoadingScene(MainMenuScene::create());
        pel::Scene* s = pel::Scene::create();
        s->addChild(l);
        h().director()->runWithScene(s);
        h().step();
        return l;
    }
    // Scene changes seen frame by frame while `seconds` pass.
    int sceneChanges(float seconds) {
        int changes = 0;
        pel::Scene* last = h().scene();
        for (float t = 0; t < seconds; t += pel::testkit::kFrame) {
            h().step();
            if (h().scene() != last && !dynamic_cast<pel::TransitionScene*>(h().scene())) ++changes;
            if (!dynamic_cast<pel::TransitionScene*>(h().scene())) last = h().scene();
        }
        return changes;
    }
};

TEST_F(LoadingSceneTest, WithoutAPendingRequestItStaysWithItsSpinner) {
    LoadingScene* l = start();
    EXPECT_EQ(CrossPromoX::sharedCrossPromoX()->getWaitingLoadingScene(), l);
    const float before = l->getLoadingCircle()->getRotation();
    h().stepSeconds(5);
    EXPECT_EQ(runningLayer<LoadingScene>(h()), l);
    EXPECT_NE(l->getLoadingCircle()->getRotation(), before) << "the circle turns";
    EXPECT_FALSE(l->hasLeft());
    h().backKey();
    h().step();
    EXPECT_EQ(runningLayer<LoadingScene>(h()), l) << "the back key does nothing";
}

TEST_F(LoadingSceneTest, TheTimerStartsTheRequestAndMovesOnOnce) {
    struct Case {
        const char* what;
        bool signedIn;
        const char* logLine;
    };
    for (const Case& c : {Case{"plain", false, "GPS>> moveWithoutLoadComplete"},
                          Case{"signed-in answer first", true, "GPS>> onSignedInResponse"}}) {
        SCOPED_TRACE(c.what);
        CrossPromoX::sharedCrossPromoX()->resetForTesting();
        if (c.signedIn) CrossPromoX::CPX_onSignedInResponse();
        // Offline: the request reads the cache at once, so the list arrives in
        // the timer's own frame, and both paths ask to leave.
        testsupport::FakeJava offline;
        gm()->serverKickOffPending = true;
        pel::logcapture::clear();
        start();
        EXPECT_EQ(sceneChanges(3.5f), 1);
        EXPECT_NE(runningLayer<MainMenuScene>(h()), nullptr);
        EXPECT_EQ(pel::logcapture::count(c.logLine), 1u);
        EXPECT_EQ(pel::logcapture::count("SDK::TEST::initiateQuiboGRPSDK()"), 1u);
        EXPECT_FALSE(gm()->serverKickOffPending);
        pel::AutoreleasePool::current().drain();
        EXPECT_EQ(CrossPromoX::sharedCrossPromoX()->getWaitingLoadingScene(), nullptr) << "forgotten once destroyed";
    }
}

TEST_F(LoadingSceneTest, WithPromotionAfterLoadingThePromotedGamesSceneLeadsToTheNextScene) {
    gm()->showPromoAfterLoading = true;
    gm()->serverKickOffPending = true;
    testsupport::FakeJava offline;
    offline.declare(kAdsHandler, "GASendEvent");
    start();
    h().stepSeconds(3.7f);
    PlayGameScene* promo = runningLayer<PlayGameScene>(h());
    ASSERT_NE(promo, nullptr);
    EXPECT_EQ(dynamic_cast<MainMenuScene*>(promo->getNextScene()) != nullptr, true);
    h().backKey();
    h().stepSeconds(1);
    ASSERT_EQ(runningLayer<PlayGameScene>(h()), promo) << "the back key does nothing";
    // The play button.
    pel::Menu* menu = nullptr;
    for (pel::Node* n = promo->background; n && !menu;) {
        menu = findNode<pel::Menu>(n);
        break;
    }
    ASSERT_NE(menu, nullptr);
    h().tap(pel::testkit::Harness::worldOf(menu->getChildren()[0].get()));
    h().stepSeconds(0.7f);
    EXPECT_NE(runningLayer<MainMenuScene>(h()), nullptr);
    EXPECT_EQ(offline.count("AdsHandler.GASendEvent(\"CrossPromoX\",\"Scene>PlayNow\",\"Clicked\")"), 1u);
}

TEST_F(CrossPromoTest, PromotedGamesRowIsFiveSpacingsWideAtLeastAndScrollsSideways) {
    struct Case {
        int games;
        size_t spacings;
    };
    for (const Case& c : {Case{3, 5}, Case{7, 7}}) {
        SCOPED_TRACE(c.games);
        PlayGameScene* scene = PlayGameScene::create(MainMenuScene::create(), records(c.games));
        ASSERT_EQ(scene->getIconItems()->count(), static_cast<size_t>(c.games));
        auto* first = scene->getIconItems()->at<pel::Node>(0);
        const float iconW = first->getContentSize().width * first->getScale();
        for (int k = 0; k < c.games; ++k)
            EXPECT_NEAR(scene->getIconItems()->at<pel::Node>(static_cast<size_t>(k))->getPosition().x,
                        0.05f * 768 + k * 1.4f * iconW, 0.01f);
        EXPECT_NEAR(scene->getScrollView()->getContentSize().width, 1.4f * iconW * c.spacings, 0.01f);
        EXPECT_EQ(scene->getScrollView()->getDirection(), pel::ScrollDirection::Horizontal);
        EXPECT_FALSE(scene->getScrollView()->isBounceable());
    }
}

TEST_F(CrossPromoTest, APromotedGameOpensItsStorePageAfterTheGate) {
    PlayGameScene* scene = PlayGameScene::create(MainMenuScene::create(), records(3));
    pel::Scene* s = pel::Scene::create();
    s->addChild(scene);
    h().director()->runWithScene(s);
    h().step();
    h().tap(pel::testkit::Harness::worldOf(scene->getIconItems()->at<pel::Node>(1)) + pel::Vec2(10, 10));
    EXPECT_TRUE(opened().empty());
    answerGate(true);
    EXPECT_EQ(opened(), (std::vector<std::string>{"PelActivity.openURL(\"market://details?id=com.example.game2\")"}));
    EXPECT_EQ(java_.count("AdsHandler.GASendEvent(\"CrossPromoX\",\"Scene>MarketAppURL\",\"com.example.game2\")"), 1u);
    EXPECT_EQ(runningLayer<PlayGameScene>(h()), scene) << "the scene stays";
}

TEST_F(CrossPromoTest, TheAnnouncementSceneShowsTheGameAndTheComingPromotion) {
    FreeGamePromoScene* scene = FreeGamePromoScene::create(MainMenuScene::create());
    bool text = false, title = false;
    std::function<void(pel::Node*)> walk = [&](pel::Node* n) {
        if (auto* l = dynamic_cast<pel::Label*>(n)) {
            text = text || l->getString() == "Promotion Coming soon....";
            title = title || (l->getString() == "Pelmora" && l->getFontName() == "Images/CrossPromoX/Vani.ttf");
        }
        for (auto& c : n->getChildren()) walk(c.get());
    };
    walk(scene);
    EXPECT_TRUE(text);
    EXPECT_TRUE(title);
    EXPECT_FALSE(gm()->isGameplayScene);
}

TEST_F(CrossPromoTest, WithTheFlowOffTheGameStartsOnTheMainMenuAndAsksNoServer) {
    pel::Scene* first = ServerEntry::firstScene();
    ASSERT_FALSE(first->getChildren().empty());
    EXPECT_NE(dynamic_cast<MainMenuScene*>(first->getChildren()[0].get()), nullptr);
    EXPECT_FALSE(gm()->serverKickOffPending);
}

TEST_F(CrossPromoTest, WithADevelopmentServerTheGameLoadsThenShowsTheServersGamesOnTheMainMenu) {
    testsupport::DevServer server;
    ServerEntry::useDevelopmentServer(server.base());
    h().director()->runWithScene(ServerEntry::firstScene());
    h().step();
    ASSERT_NE(runningLayer<LoadingScene>(h()), nullptr);
    // The request goes out at the timer; the answer and the icons arrive on
    // the way to the main menu, whose banner then shows the server's games.
    // Between frames the test waits for a transfer under way to finish, so
    // each answer reaches the frame after its request however slowly the
    // machine runs the server (the harness's frames do not wait for it).
    for (int i = 0; i < 60 * 30; ++i) {
        h().step();
        pel::HttpClient* client = pel::HttpClient::getInstance();
        if (client->pendingCount() > 0) client->waitForResponse(60);
        MainMenuScene* menu = runningLayer<MainMenuScene>(h());
        HouseIconsBannerLayer* banner = menu ? findNode<HouseIconsBannerLayer>(menu) : nullptr;
        if (banner && banner->getGames() == CrossPromoX::sharedCrossPromoX()->getServerGames()) break;
    }
    MainMenuScene* menu = runningLayer<MainMenuScene>(h());
    ASSERT_NE(menu, nullptr);
    HouseIconsBannerLayer* banner = findNode<HouseIconsBannerLayer>(menu);
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(banner->getGames(), CrossPromoX::sharedCrossPromoX()->getServerGames()) << [] {
        std::string s;
        for (auto& l : pel::logcapture::lines())
            if (l.find("SDK::") != std::string::npos || l.find("Image") != std::string::npos ||
                l.find("http") != std::string::npos || l.find("GPS") != std::string::npos)
                s += l + "\n";
        return s;
    }();
    EXPECT_EQ(banner->getItems()->count(), 4u);
    EXPECT_STREQ(CrossPromo::text(banner->getGames()->at<CrossPromo>(0)->getLocalImagePath()),
                 (data_.path() + "UnicornSalon.png").c_str());
}
