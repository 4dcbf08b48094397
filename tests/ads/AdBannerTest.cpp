// The banner walk: failures move down the list, a late load of an earlier
// network takes the banner back, and the unsigned index past the end reads as
// House Ads (-1), which keeps the walk alive only when -1 is in the list.
#include "AdTestSupport.h"

#include "CrossPromoX.h"
#include "GameManager.h"
#include "pel/base/Log.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/scene/Node.h"

using adtest::AdServiceTest;
using adtest::Entry;
using adtest::ids;
using adtest::placements;
using V = std::vector<int>;

namespace {

std::vector<Entry> banners(std::initializer_list<const char*> names) {
    std::vector<Entry> out;
    int priority = 1;
    for (const char* n : names) out.push_back({"at_launch", n, priority++, "Banner"});
    return out;
}

enum class Event { Failed, Loaded };

struct BannerStep {
    Event event;
    int network;
    unsigned indexAfter;
    int bannerNetworkAfter;
    std::vector<std::string> logs;  // banner lines logged by this step, in order
};

struct BannerCase {
    const char* name;
    std::vector<const char*> list;
    std::vector<BannerStep> steps;
};

const std::string kShow = "Quibo Ad Services | Ad Type: Banner | Method: Show | Network: ";
const std::string kHide = "Quibo Ad Services | Ad Type: Banner | Method: Hide | Network: ";

class BannerWalk : public AdServiceTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerWalk, FollowsFailuresAndLateLoads) {
    const BannerCase& c = GetParam();
    std::vector<Entry> config;
    int priority = 1;
    for (const char* n : c.list) config.push_back({"at_launch", n, priority++, "Banner"});
    ads()->QAS_Initialize(placements(config));
    int step = 0;
    for (const BannerStep& s : c.steps) {
        clearObservations();
        if (s.event == Event::Failed) ads()->QAS_BannerFailedToLoad(s.network);
        else ads()->QAS_BannerLoaded(s.network);
        EXPECT_EQ(ads()->getBannerIndex(), s.indexAfter) << "step " << step;
        EXPECT_EQ(ads()->getBannerNetwork(), s.bannerNetworkAfter) << "step " << step;
        EXPECT_EQ(pel::logcapture::lines(), s.logs) << "step " << step;
        ++step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BannerWalk,
    ::testing::Values(
        BannerCase{"AdMobLeadbolt",
                   {"ADMOB", "LEADBOLT"},
                   {
                       {Event::Failed, 8, 1, 2, {kShow + "Leadbolt"}},
                       {Event::Loaded, 8, 0, 8, {kHide + "Leadbolt", kShow + "AdMob"}},
                       {Event::Loaded, 2, 0, 8, {}},  // a later network changes nothing
                       {Event::Failed, 8, 1, 2, {kShow + "Leadbolt"}},
                       // Past the end: -1 is not in the list, so the walk stops.
                       {Event::Failed, 2, 2, -1, {}},
                       {Event::Loaded, 8, 2, -1, {}},
                       {Event::Failed, 8, 2, -1, {}},
                   }},
        BannerCase{"AdMobLeadboltHouseAds",
                   {"ADMOB", "LEADBOLT", "HOUSE_AD"},
                   {
                       {Event::Failed, 8, 1, 2, {kShow + "Leadbolt"}},
                       {Event::Failed, 2, 2, -1, {kShow + "House Ads"}},
                       // Past the end -1 is current again, and it is in the list.
                       {Event::Failed, -1, 3, -1, {kShow + "House Ads"}},
                       {Event::Failed, -1, 3, -1, {kShow + "House Ads"}},
                       {Event::Loaded, 2, 1, 2, {kHide + "House Ads", kShow + "Leadbolt"}},
                       {Event::Loaded, 8, 0, 8, {kHide + "Leadbolt", kShow + "AdMob"}},
                   }},
        BannerCase{"LoadedFromNetworkNotInList",
                   {"ADMOB", "LEADBOLT"},
                   {
                       {Event::Failed, 8, 1, 2, {kShow + "Leadbolt"}},
                       {Event::Loaded, 4, 1, 2, {}},
                       {Event::Loaded, 17, 1, 2, {}},
                   }},
        BannerCase{"EmptyList", {}, {{Event::Failed, 8, 0, -1, {}}, {Event::Loaded, 8, 0, -1, {}}}},
        BannerCase{"InMobiAndIAdsLogOnly",
                   {"INMOBI", "iADS", "MOBIGIRL"},
                   {
                       {Event::Failed, 4, 1, 1, {kShow + "iAds"}},
                       {Event::Failed, 1, 2, 10, {kShow + "MobiGirl"}},
                       {Event::Loaded, 4, 0, 4, {kShow + "InMobi"}},  // MobiGirl has no hide line
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdServiceTest, BannerWalkReachesTheNetworksBridges) {
    ads()->QAS_Initialize(placements(banners({"ADMOB", "LEADBOLT"})));
    ads()->QAS_BannerFailedToLoad(8);
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{"startLeadBoltServices"}));
    clearObservations();
    ads()->QAS_BannerLoaded(8);
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{"hideLeadBoltBannerAd", "adMobInitializeBanner"}));
}

struct InitBannerCase {
    const char* name;
    const char* network;  // configuration name of the only banner network
    std::vector<std::string> java;
    const char* log;  // expected Init line's network, or null for none
};

class InitBanner : public AdServiceTest, public ::testing::WithParamInterface<InitBannerCase> {};

TEST_P(InitBanner, SendsTheRequestEventAndStartsTheNetwork) {
    const InitBannerCase& c = GetParam();
    ads()->QAS_Initialize(placements(banners({c.network})));
    clearObservations();
    ads()->QAS_InitBanner();
    EXPECT_EQ(javaCalls(), c.java);
    if (c.log) {
        EXPECT_EQ(pel::logcapture::lines(),
                  (std::vector<std::string>{std::string("Quibo Ad Services | Ad Type: Banner | Method: Init | Network: ") + c.log}));
    } else {
        EXPECT_TRUE(pel::logcapture::lines().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InitBanner,
    ::testing::Values(InitBannerCase{"AdMob", "ADMOB", {"GASendEvent", "adMobInitializeBanner"}, "AdMob"},
                      InitBannerCase{"Leadbolt", "LEADBOLT", {"GASendEvent", "startLeadBoltServices"}, "Leadbolt"},
                      InitBannerCase{"IAds", "iADS", {"GASendEvent"}, "iAds"},
                      InitBannerCase{"MobiGirl", "MOBIGIRL", {"GASendEvent"}, "MobiGirl"},
                      InitBannerCase{"HouseAds", "HOUSE_AD", {"GASendEvent"}, "House Ads"},
                      // No banner action: the event only.
                      InitBannerCase{"Chartboost", "CHARTBOOST", {"GASendEvent"}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdServiceTest, HideBannerByNetwork) {
    ads()->QAS_HideBanner();
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{"adMobHideBanner"}));
    EXPECT_EQ(logCount(kHide + "AdMob"), 1u);
    ads()->QAS_Initialize(placements(banners({"CHARTBOOST"})));
    clearObservations();
    ads()->QAS_HideBanner();
    EXPECT_TRUE(javaCalls().empty());
    EXPECT_TRUE(pel::logcapture::lines().empty());
}

// Hiding a House Ads banner hides the promoted-icons banner, but only during
// gameplay scenes.
class HouseAdsBannerHide : public AdServiceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HouseAdsBannerHide, HidesIconsBannerOnlyInGameplayScenes) {
    const bool gameplay = GetParam();
    pel::RefPtr<pel::Node> iconsBanner = pel::Node::create();
    CrossPromoX::sharedCrossPromoX()->setHouseIconsBanner(iconsBanner);
    GameManager* game = GameManager::sharedGameManager();
    const bool wasGameplay = game->isGameplayScene;
    game->isGameplayScene = gameplay;

    ads()->QAS_Initialize(placements(banners({"HOUSE_AD"})));
    clearObservations();
    ads()->QAS_HideBanner();
    EXPECT_EQ(logCount(kHide + "House Ads"), 1u);
    EXPECT_EQ(iconsBanner->isVisible(), !gameplay);

    // Without a banner nothing happens.
    CrossPromoX::sharedCrossPromoX()->setHouseIconsBanner(nullptr);
    ads()->QAS_HideBanner();
    game->isGameplayScene = wasGameplay;
}

INSTANTIATE_TEST_SUITE_P(Scenes, HouseAdsBannerHide, ::testing::Bool());

TEST(CrossPromoX, IconsBannerIsObservedNotKept) {
    {
        pel::RefPtr<pel::Node> banner = pel::Node::create();
        CrossPromoX::sharedCrossPromoX()->setHouseIconsBanner(banner);
        EXPECT_EQ(CrossPromoX::sharedCrossPromoX()->getHouseIconsBanner(), banner.get());
    }
    pel::AutoreleasePool::current().drain();
    EXPECT_EQ(CrossPromoX::sharedCrossPromoX()->getHouseIconsBanner(), nullptr);
    GameManager::sharedGameManager()->isGameplayScene = true;
    CrossPromoX::CPX_hideHouseIconsBanner();  // nothing to hide, no crash
    GameManager::sharedGameManager()->isGameplayScene = false;
    pel::AutoreleasePool::current().drain();
}

}  // namespace
