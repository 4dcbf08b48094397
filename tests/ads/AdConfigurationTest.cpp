// Placement configuration: the built-in lists, a placement dictionary (type
// filing, stable priority sort, "at_mid" unsorted, name to id) and the
// NetworkAdObj entry itself.
#include "AdTestSupport.h"

#include "NetworkAdObj.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/base/Log.h"

using adtest::AdServiceTest;
using adtest::ids;
using adtest::placements;
using V = std::vector<int>;

namespace {

TEST(NetworkAdObj, KeepsItsTextsAfterTheCallersGoAway) {
    std::string name = "CHARTBOOST", type = "Interstitial";
    pel::RefPtr<NetworkAdObj> entry = NetworkAdObj::create(name.c_str(), 4, 2, type.c_str());
    name.assign("XXXXXXXXXXXXXXXXXXXXXXXXXXXXX");
    type.clear();
    EXPECT_STREQ(entry->getAdName(), "CHARTBOOST");
    EXPECT_EQ(entry->getAdID(), 4);
    EXPECT_EQ(entry->getAdPriority(), 2);
    EXPECT_STREQ(entry->getAdType(), "Interstitial");

    pel::RefPtr<NetworkAdObj> empty = NetworkAdObj::create();
    EXPECT_STREQ(empty->getAdName(), "");
    empty->setAdName(nullptr);
    EXPECT_STREQ(empty->getAdName(), "");
    entry = nullptr;
    empty = nullptr;
    pel::AutoreleasePool::current().drain();
}

TEST_F(AdServiceTest, BuiltInConfiguration) {
    EXPECT_TRUE(ads()->getShowAds());
    EXPECT_EQ(ids(ads()->getPriorityList("game_start")), (V{8, 6, 17}));
    EXPECT_EQ(ids(ads()->getPriorityList("game_end")), (V{8, 6, 17}));
    EXPECT_EQ(ads()->getPriorityList("game_mid"), nullptr);
    EXPECT_EQ(ads()->getPriorityList("game_incentive"), nullptr);
    for (const char* tag : {"game_start", "game_mid", "game_end", "game_incentive"}) EXPECT_EQ(ads()->getCursor(tag), 0) << tag;
    EXPECT_EQ(ids(ads()->getBannerList()), (V{8}));
    EXPECT_EQ(ads()->getBannerIndex(), 0u);
    EXPECT_EQ(ads()->getReadyList("game_start"), nullptr);
}

TEST_F(AdServiceTest, InitializeAgainDropsReadyReportsAndResetsTheBanner) {
    ads()->QAS_InterstitialReady(6, "game_start");
    ads()->QAS_Initialize(placements({{"at_launch", "ADMOB", 1, "Banner"}, {"at_launch", "LEADBOLT", 2, "Banner"}}));
    ads()->QAS_BannerFailedToLoad(8);
    ASSERT_EQ(ads()->getBannerIndex(), 1u);
    ads()->QAS_Initialize();
    EXPECT_EQ(ads()->getReadyList("game_start"), nullptr);
    EXPECT_EQ(ids(ads()->getBannerList()), (V{8}));
    EXPECT_EQ(ads()->getBannerIndex(), 0u);
}

struct NameCase {
    const char* name;
    int id;
};

class ConfigurationNames : public AdServiceTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ConfigurationNames, MapToNetworkIds) {
    const NameCase& c = GetParam();
    EXPECT_EQ(QuiboAdServiceX::IntegerValueforString(c.name), c.id);
    pel::String* text = c.name ? pel::String::create(c.name) : nullptr;
    EXPECT_EQ(QuiboAdServiceX::IntegerValueforString(text), c.id);
}

INSTANTIATE_TEST_SUITE_P(
    AllNames, ConfigurationNames,
    ::testing::Values(NameCase{"iADS", 1}, NameCase{"LEADBOLT", 2}, NameCase{"PLAYHAVEN", 3}, NameCase{"INMOBI", 4},
                      NameCase{"HEYZAP", 5}, NameCase{"CHARTBOOST", 6}, NameCase{"ADCOLONY", 7},
                      NameCase{"ADMOB", 8}, NameCase{"VUNGLE", 9}, NameCase{"MOBIGIRL", 10},
                      NameCase{"AIRPUSH", 11}, NameCase{"HOUSE_AD", -1},
                      // Anything else falls through to House Ads, never 0.
                      NameCase{"APPLOVIN", -1}, NameCase{"REVMOB", -1}, NameCase{"admob", -1},
                      NameCase{"IADS", -1}, NameCase{"ADMOB ", -1}, NameCase{"", -1}, NameCase{nullptr, -1}));

TEST_F(AdServiceTest, BubbleSortIsStableAndAscending) {
    pel::Array* entries = pel::Array::create();
    entries->addObject(networkAdObj("A", 0, 3, "Interstitial"));
    entries->addObject(networkAdObj("B", 1, 1, "Interstitial"));
    entries->addObject(networkAdObj("C", 2, 2, "Interstitial"));
    entries->addObject(networkAdObj("D", 3, 1, "Interstitial"));
    EXPECT_EQ(ads()->bubble_sort(entries), entries);
    std::string order;
    for (pel::Ref* e : *entries) order += static_cast<NetworkAdObj*>(e)->getAdName();
    EXPECT_EQ(order, "BDCA");
    EXPECT_EQ(logCount("Sorted Array Count End 4"), 1u);
    EXPECT_EQ(ads()->bubble_sort(nullptr), nullptr);
}

TEST_F(AdServiceTest, DictionarySortsLaunchAndEndButNotMid) {
    ads()->QAS_Initialize(placements({
        {"at_launch", "ADMOB", 3, "Interstitial"},
        {"at_launch", "CHARTBOOST", 1, "Interstitial"},
        {"at_launch", "HEYZAP", 2, "Interstitial"},
        {"at_launch", "INMOBI", 1, "Interstitial"},
        {"at_mid", "ADMOB", 3, "Interstitial"},
        {"at_mid", "CHARTBOOST", 1, "Interstitial"},
        {"at_end", "VUNGLE", 5, "Interstitial"},
        {"at_end", "APPLOVIN", 4, "Interstitial"},
    }));
    EXPECT_EQ(ids(ads()->getPriorityList("game_start")), (V{6, 4, 5, 8}));
    EXPECT_EQ(ids(ads()->getPriorityList("game_mid")), (V{8, 6}));
    EXPECT_EQ(ids(ads()->getPriorityList("game_end")), (V{-1, 9}));
    for (const char* tag : {"game_start", "game_mid", "game_end"}) EXPECT_EQ(ads()->getCursor(tag), 0) << tag;
    EXPECT_EQ(ads()->getCursor("game_incentive"), -1);  // the cursor map is made anew
}

TEST_F(AdServiceTest, DictionaryFilesEntriesByExactType) {
    ads()->QAS_Initialize(placements({
        {"at_launch", "LEADBOLT", 2, "Banner"},
        {"at_launch", "ADMOB", 1, "Banner"},
        {"at_launch", "CHARTBOOST", 1, "Interstitial"},
        {"at_launch", "HEYZAP", 0, "interstitial"},  // not a type: skipped
        {"at_launch", "VUNGLE", 0, "Video"},
        {"at_end", "INMOBI", 0, "Banner"},  // banners of "at_end" are not used
        {"at_end", "ADMOB", 0, "Interstitial"},
    }));
    EXPECT_EQ(ids(ads()->getPriorityList("game_start")), (V{6}));
    EXPECT_EQ(ids(ads()->getPriorityList("game_end")), (V{8}));
    EXPECT_EQ(ids(ads()->getBannerList()), (V{8, 2}));
    EXPECT_EQ(ads()->getBannerIndex(), 0u);
}

TEST_F(AdServiceTest, DictionaryWithoutTagsGivesEmptyListsAndKeepsReadyReportsAndSwitch) {
    ads()->QAS_InterstitialReady(8, "game_start");
    ads()->setShowAds(false);
    pel::Dictionary* dict = pel::Dictionary::create();
    dict->setObject(pel::String::create("not a list"), "at_mid");
    ads()->QAS_Initialize(dict);
    EXPECT_FALSE(ads()->getShowAds());
    EXPECT_EQ(ids(ads()->getReadyList("game_start")), (V{8}));
    for (const char* tag : {"game_start", "game_mid", "game_end"}) {
        ASSERT_NE(ads()->getPriorityList(tag), nullptr) << tag;
        EXPECT_EQ(ads()->getPriorityList(tag)->count(), 0u) << tag;
    }
    ASSERT_NE(ads()->getBannerList(), nullptr);
    EXPECT_EQ(ads()->getBannerList()->count(), 0u);
}

TEST_F(AdServiceTest, DictionaryLogsEachEntryAndTheSortedLists) {
    ads()->QAS_Initialize(placements({
        {"at_mid", "HEYZAP", 1, "Interstitial"},
        {"at_end", "ADMOB", 2, "Interstitial"},
        {"at_end", "CHARTBOOST", 1, "Interstitial"},
        {"at_launch", "ADMOB", 1, "Banner"},
    }));
    const std::vector<std::string> expected = {
        "At_Launch ADMOB",
        "AT_End ADMOB",
        "AT_End CHARTBOOST",
        "At_Mid HEYZAP",
        "priority List Array Interstitals Start",
        "Sorted Array Count End 0",
        "priority List Array Interstitals End",
        "Sorted Array Count End 2",
        "priority List CHARTBOOST",
        "priority List ADMOB",
        "priority List Array Interstitals End CHARTBOOST",
        "priority List Array Interstitals End ADMOB",
        "priority List Array Banner",
        "Sorted Array Count End 1",
        "priority List ADMOB",
    };
    EXPECT_EQ(pel::logcapture::lines(), expected);
}

TEST_F(AdServiceTest, ConfigureDictionaryRequestsTheFirstBanner) {
    ads()->configureDictionary(placements({{"at_launch", "LEADBOLT", 1, "Banner"}}));
    EXPECT_EQ(ids(ads()->getBannerList()), (V{2}));
    EXPECT_EQ(logCount("Quibo Ad Services | Ad Type: Banner | Method: Init | Network: Leadbolt"), 1u);
    EXPECT_EQ(javaCallCount("startLeadBoltServices"), 1u);

    clearObservations();
    ads()->configureDictionary(nullptr);  // the built-in configuration
    EXPECT_EQ(ids(ads()->getPriorityList("game_start")), (V{8, 6, 17}));
    EXPECT_EQ(logCount("Quibo Ad Services | Ad Type: Banner | Method: Init | Network: AdMob"), 1u);
    EXPECT_EQ(javaCallCount("adMobInitializeBanner"), 1u);
}

}  // namespace
