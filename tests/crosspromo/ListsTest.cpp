// The cross-promotion manager's lists: the built-in games and the choice
// between them and the server's games.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ListsFixture.h"
#include "pel/base/AutoreleasePool.h"

namespace {

using promotest::nameOf;
using promotest::packageOf;

class CrossPromoXTest : public promotest::PromoTest {};

TEST_F(CrossPromoXTest, BuiltInListHasTenGamesWithTheirIconsAndStorePages) {
    pel::Array* games = CrossPromoX::getGameItemsFromLocal();
    ASSERT_EQ(games->count(), 10u);
    std::set<std::string> packages, icons;
    for (size_t i = 0; i < games->count(); ++i) {
        auto* g = games->at<CrossPromo>(i);
        SCOPED_TRACE(nameOf(g));
        EXPECT_EQ(g->getPriority(), static_cast<int>(i) + 1);
        EXPECT_FALSE(nameOf(g).empty());
        const std::string icon = CrossPromo::text(g->getLocalImagePath());
        EXPECT_EQ(icon.rfind("CrossPromoX/", 0), 0u) << icon;
        EXPECT_EQ(CrossPromo::text(g->getImageUrl()), icon);
        EXPECT_TRUE(pel::FileUtils::getInstance()->isFileExist(icon)) << icon;
        EXPECT_EQ(CrossPromo::text(g->getMarketUrl()), "market://details?id=" + packageOf(g));
        EXPECT_STREQ(CrossPromo::text(g->getGameImplementationKey()), "");
        packages.insert(packageOf(g));
        icons.insert(icon);
    }
    EXPECT_EQ(packages.size(), 10u);
    EXPECT_EQ(icons.size(), 10u);
    EXPECT_EQ(packages.count("org.pelmora.game"), 1u) << "this game is one of the ten";
}

TEST_F(CrossPromoXTest, BuiltInListIsMadeAnewAtEachCall) {
    pel::Array* a = CrossPromoX::getGameItemsFromLocal();
    pel::Array* b = CrossPromoX::getGameItemsFromLocal();
    EXPECT_NE(a, b);
    EXPECT_NE(a->objectAtIndex(0), b->objectAtIndex(0));
}

// Which list the "from server" forms show.
struct ChoiceCase {
    const char* name;
    int serverCount;           // -1: no list received
    std::vector<int> missing;  // games whose icon is not on disk
    bool serverListUsed;
    size_t shown;
};

class ServerListChoice : public promotest::PromoTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ServerListChoice, ServerListOnlyWhenEveryIconLoads) {
    const ChoiceCase& c = GetParam();
    pel::Array* server = c.serverCount < 0 ? nullptr : serverGames(c.serverCount, c.missing);
    if (server) CrossPromoX::CPX_setGamesItemsOnResponse(server);
    EXPECT_EQ(cpx()->getServerGames(), server);
    EXPECT_EQ(cpx()->getGameItemsFromServer(), c.serverListUsed ? server : nullptr);
    pel::Array* shown = cpx()->gamesToShow();
    EXPECT_EQ(shown->count(), c.shown);
    if (c.serverListUsed) {
        EXPECT_EQ(shown, server);
    } else {
        EXPECT_EQ(nameOf(shown->at<CrossPromo>(0)), nameOf(CrossPromoX::getGameItemsFromLocal()->at<CrossPromo>(0)));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ServerListChoice,
                         ::testing::Values(ChoiceCase{"NoList", -1, {}, false, 10},
                                           ChoiceCase{"AllIcons", 3, {}, true, 3},
                                           ChoiceCase{"OneIconMissing", 3, {2}, false, 10},
                                           ChoiceCase{"LastIconMissing", 3, {3}, false, 10},
                                           ChoiceCase{"EmptyList", 0, {}, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossPromoXTest, ServerListIsKeptAndReplacedByTheNextOne) {
    pel::Array* first = serverGames(2);
    CrossPromoX::CPX_setGamesItemsOnResponse(first);
    pel::AutoreleasePool::current().drain();
    ASSERT_EQ(cpx()->getServerGames(), first);  // kept beyond its autorelease
    EXPECT_EQ(cpx()->getServerGames()->count(), 2u);
    pel::Array* second = serverGames(4);
    CrossPromoX::CPX_setGamesItemsOnResponse(second);
    EXPECT_EQ(cpx()->getServerGames(), second);
}

TEST_F(CrossPromoXTest, TheGameManagerPassesEveryListItReceives) {
    pel::Array* games = serverGames(1);
    gm()->onCrossPromoResponse(games, false);
    EXPECT_EQ(cpx()->getServerGames(), games);
    gm()->onCrossPromoResponse(nullptr, true);  // only logged
    EXPECT_EQ(cpx()->getServerGames(), games);
    pel::Array* empty = pel::Array::create();
    gm()->onCrossPromoResponse(empty, false);
    EXPECT_EQ(cpx()->getServerGames(), empty);
}

}  // namespace
