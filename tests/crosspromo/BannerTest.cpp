// The icons banner and the manager's choice of list.
#include "CrossPromoFixture.h"
#include "HouseIconsBannerLayer.h"
#include "MainMenuScene.h"
#include "PlayGameScene.h"

using namespace crosspromotest;

namespace {

std::vector<int> tagsOf(HouseIconsBannerLayer* b) {
    std::vector<int> tags;
    for (pel::Ref* r : *b->getItems()) tags.push_back(static_cast<pel::Node*>(r)->getTag());
    return tags;
}

}  // namespace

TEST_F(CrossPromoTest, TheServersListIsUsedOnlyWhenEveryIconLoads) {
    struct Case {
        const char* what;
        pel::Array* list;
        size_t games;  // on the banner and the promoted-games scene
    };
    const Case cases[] = {
        {"three, one icon missing: the ten built-in games", records(3, {2}), 10},
        {"three, all icons there", records(3), 3},
        {"an empty list: no game", pel::Array::create(), 0},
        {"no list: the built-in games", nullptr, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CrossPromoX::CPX_setGamesItemsOnResponse(c.list);
        CrossPromoX* m = CrossPromoX::sharedCrossPromoX();
        HouseIconsBannerLayer* banner = m->CPX_showHouseIconsBannerFromServer();
        EXPECT_EQ(banner->getGames()->count(), c.games);
        PlayGameScene* scene = m->CPX_showPlayGameSceneFromServer(MainMenuScene::create());
        EXPECT_EQ(scene->getGames()->count(), c.games);
        EXPECT_EQ(scene->getScrollView() == nullptr, c.games == 0) << "no lower block without games";
    }
}

TEST_F(CrossPromoTest, BannerShowsFourIconsOfGamesNotInstalledAndOpensTheTouchedOneAfterTheGate) {
    h().director()->runWithScene(MainMenuScene::scene());
    h().step();
    java_.setInstalled({"com.example.game2"});
    HouseIconsBannerLayer* banner = HouseIconsBannerLayer::create(records(6));
    h().scene()->addChild(banner, 50);
    EXPECT_EQ(tagsOf(banner), (std::vector<int>{0, 2, 3, 4}));
    const float w = banner->getContentSize().width;
    const float xs[] = {0.10f, 0.32f, 0.54f, 0.76f};
    for (size_t i = 0; i < 4; ++i) {
        auto* item = banner->getItems()->at<pel::Node>(i);
        EXPECT_NEAR(item->getPosition().x, xs[i] * w, 0.01f);
        EXPECT_NEAR(item->getPosition().y, 0.1f * banner->getContentSize().height, 0.01f);
    }
    EXPECT_NEAR(banner->getContentSize().height, 0.1f * 1024, 0.01f);
    h().step();

    // Tag 3 is the fourth record (game4), not the fourth icon.
    pel::Node* tag3 = banner->getItems()->at<pel::Node>(2);
    pel::Vec2 at = pel::testkit::Harness::worldOf(tag3) + pel::Vec2(10, 10);
    java_.clearCalls();
    h().tap(at);
    EXPECT_TRUE(opened().empty()) << "the store waits for the gate";
    answerGate(false);
    h().stepSeconds(3);
    EXPECT_TRUE(opened().empty()) << "a wrong answer opens nothing";
    h().tap(at);
    answerGate(true);
    EXPECT_EQ(opened(), (std::vector<std::string>{"PelActivity.openURL(\"market://details?id=com.example.game4\")"}));
    EXPECT_EQ(java_.count("AdsHandler.GASendEvent(\"CrossPromoX\",\"Banner>MarketAppURL\",\"com.example.game4\")"),
              1u);
}

TEST_F(CrossPromoTest, AllInstalledOrNoneGivesThePublisherBanner) {
    struct Case {
        int publisher, orientation;
        const char* url;
    };
    java_.setInstalled({"com.example.game1", "com.example.game2"});
    for (pel::Array* list : {records(2), pel::Array::create()}) {
        HouseIconsBannerLayer* banner = HouseIconsBannerLayer::create(list);
        ASSERT_EQ(banner->getItems()->count(), 1u);
        EXPECT_EQ(banner->getItems()->at<pel::Node>(0)->getPosition(), pel::Vec2(0, 0));
    }
    h().director()->runWithScene(MainMenuScene::scene());
    h().step();
    for (const Case& c : {Case{2, 1, "market://search?q=pub:Lorvanta Games"}, Case{1, 2, "market://search?q=pub:Quibo Apps"}}) {
        gm()->promoPublisher = c.publisher;
        gm()->promoOrientation = c.orientation;
        HouseIconsBannerLayer* banner = HouseIconsBannerLayer::create(pel::Array::create());
        h().scene()->addChild(banner, 50);
        h().step();
        java_.clearCalls();
        h().tap(pel::testkit::Harness::worldOf(banner->getItems()->at<pel::Node>(0)) + pel::Vec2(20, 20));
        answerGate(true);
        EXPECT_EQ(opened(), (std::vector<std::string>{std::string("PelActivity.openURL(\"") + c.url + "\")"}));
        h().stepSeconds(2);
        banner->removeFromParent();
    }
}

TEST_F(CrossPromoTest, BannerSlidesInFromTheChosenEdgeAndHidesOnlyInGameplay) {
    struct Case {
        int position;
        float startY, endY;  // in banner heights below the top (1) or from the bottom
    };
    h().director()->runWithScene(MainMenuScene::scene());
    h().step();
    const float winH = 1024, bh = 102.4f;
    for (const Case& c : {Case{1, winH, winH - bh}, Case{0, -bh, 0}, Case{2, -bh, 0}}) {
        SCOPED_TRACE(c.position);
        gm()->iconsBannerPosition = c.position;
        HouseIconsBannerLayer* banner = CrossPromoX::sharedCrossPromoX()->CPX_showHouseIconsBanner();
        EXPECT_NEAR(banner->getPosition().y, c.startY, 0.1f);
        h().scene()->addChild(banner);
        h().stepSeconds(0.4f);
        EXPECT_NEAR(banner->getPosition().y, c.endY, 0.1f);
        EXPECT_EQ(banner->getPosition().x, 0);
        CrossPromoX::CPX_hideHouseIconsBanner();
        EXPECT_TRUE(banner->isVisible()) << "the main menu is no gameplay scene";
        gm()->isGameplayScene = true;
        CrossPromoX::CPX_hideHouseIconsBanner();
        EXPECT_FALSE(banner->isVisible());
        EXPECT_NEAR(banner->getPosition().y, c.endY, 0.1f) << "hidden where it is";
        gm()->isGameplayScene = false;
        banner->removeFromParent();
    }
}

TEST_F(CrossPromoTest, ScenePicturesFollowThePublisherAndOrientationSettings) {
    struct Case {
        int publisher, orientation;
        const char* picture;
    };
    const Case cases[] = {{1, 1, "mp"}, {1, 2, "ml"}, {2, 1, "sp"}, {0, 2, "sl"}, {1, 0, "mp"}};
    for (const Case& c : cases) {
        gm()->promoPublisher = c.publisher;
        gm()->promoOrientation = c.orientation;
        EXPECT_STREQ(CrossPromoX::scenePicture("mp", "ml", "sp", "sl"), c.picture) << c.publisher << c.orientation;
    }
}
