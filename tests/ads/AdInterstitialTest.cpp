// Interstitials: load requests to every network of a placement, ready and
// failure reports, the show that picks the first ready network of the list,
// and the super-cross-promotion redirect to "game_end".
#include "AdTestSupport.h"

#include "pel/base/Log.h"

using adtest::AdServiceTest;
using adtest::Entry;
using adtest::ids;
using adtest::placements;
using V = std::vector<int>;

namespace {

const char* const kShowAdMob = "adMobPresentInterstaial";
const char* const kShowChartboost = "showInterstitial";
const char* const kShowRevMob = "showRevMobInterstitial";
const char* const kShowHeyzap = "showHZInterstitial";
const char* const kShowNothing = "";

struct Report {
    int network;
    const char* placement;
};

struct ShowCase {
    const char* name;
    std::vector<Entry> config;   // empty: the built-in configuration
    bool superCrossPromo;
    std::vector<Report> ready;   // reports before the shows
    const char* showPlacement;
    std::vector<const char*> shows;  // Java show method expected for each successive show
    const char* listPlacement;       // where the ready list is read afterwards
    V readyAfter;
};

std::string name(const ::testing::TestParamInfo<ShowCase>& info) { return info.param.name; }

class ShowInterstitial : public AdServiceTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowInterstitial, ShowsTheFirstReadyNetworkOfTheList) {
    const ShowCase& c = GetParam();
    if (!c.config.empty()) ads()->QAS_Initialize(placements(c.config));
    setSuperCrossPromo(c.superCrossPromo);
    for (const Report& r : c.ready) ads()->QAS_InterstitialReady(r.network, r.placement);

    for (size_t i = 0; i < c.shows.size(); ++i) {
        clearObservations();
        ads()->QAS_ShowInterstitial(c.showPlacement);
        std::vector<std::string> shown;
        for (const std::string& m : javaCalls())
            if (m == kShowAdMob || m == kShowChartboost || m == kShowRevMob || m == kShowHeyzap) shown.push_back(m);
        if (*c.shows[i]) {
            EXPECT_EQ(shown, std::vector<std::string>{c.shows[i]}) << "show " << i;
        } else {
            EXPECT_TRUE(shown.empty()) << "show " << i;
        }
    }
    EXPECT_EQ(ids(ads()->getReadyList(c.listPlacement)), c.readyAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowInterstitial,
    ::testing::Values(
        // AdMob comes first in the list, whatever the order of the reports;
        // Chartboost's ad waits for the next request.
        ShowCase{"ChartboostThenAdMobShowsAdMob", {}, false, {{6, "game_start"}, {8, "game_start"}}, "game_start",
                 {kShowAdMob, kShowChartboost, kShowNothing}, "game_start", {}},
        ShowCase{"TwoReportsOneShowLeavesOne", {}, false, {{8, "game_start"}, {8, "game_start"}}, "game_start",
                 {kShowAdMob}, "game_start", {8}},
        ShowCase{"RevMobAlone", {}, false, {{17, "game_start"}}, "game_start", {kShowRevMob, kShowNothing},
                 "game_start", {}},
        ShowCase{"NothingReady", {}, false, {}, "game_start", {kShowNothing}, "game_start", {}},
        ShowCase{"ReadyUnderAnotherPlacement", {}, false, {{8, "game_end"}}, "game_start", {kShowNothing},
                 "game_end", {8}},
        // A network outside the list is never shown and never removed.
        ShowCase{"ReadyNetworkNotInList", {}, false, {{5, "game_start"}}, "game_start", {kShowNothing},
                 "game_start", {5}},
        // No priority list for "game_mid": the report is stored, nothing shows.
        ShowCase{"PlacementWithoutList", {}, false, {{8, "game_mid"}}, "game_mid", {kShowNothing}, "game_mid", {8}},
        ShowCase{"SuperCrossPromoShowsFromGameEnd", {}, true, {{6, "game_end"}, {8, "game_start"}}, "game_start",
                 {kShowChartboost, kShowNothing}, "game_start", {8}},
        ShowCase{"SuperCrossPromoIgnoresGameStartReports", {}, true, {{8, "game_start"}}, "game_start",
                 {kShowNothing}, "game_start", {8}},
        ShowCase{"HeyzapFromDictionary",
                 {{"at_launch", "HEYZAP", 1, "Interstitial"}, {"at_launch", "ADMOB", 2, "Interstitial"}},
                 false, {{8, "game_start"}, {5, "game_start"}}, "game_start", {kShowHeyzap, kShowAdMob},
                 "game_start", {}},
        // InMobi has no show action: being first and ready, it takes the
        // request and nothing is shown or removed.
        ShowCase{"FirstReadyWithoutActionConsumesTheShow",
                 {{"at_launch", "INMOBI", 1, "Interstitial"}, {"at_launch", "ADMOB", 2, "Interstitial"}},
                 false, {{8, "game_start"}, {4, "game_start"}}, "game_start", {kShowNothing, kShowNothing},
                 "game_start", {8, 4}}),
    name);

TEST_F(AdServiceTest, ShowLogsCheckReadyUpToTheWinnerAndReportsTheShowCall) {
    ads()->QAS_InterstitialReady(6, "game_start");
    clearObservations();
    ads()->QAS_ShowInterstitial("game_start");
    const std::vector<std::string> expected = {
        "Quibo Ad Services | Ad Type: Interstistial | Check Ready | Network: AdMob | Placement: game_start",
        "Quibo Ad Services | Ad Type: Interstistial | Check Ready | Network: Chartboost | Placement: game_start",
        "Quibo Ad Services | Ad Type: Interstistial | Method: Show | Network: Chartboost | Placement: game_start",
    };
    EXPECT_EQ(pel::logcapture::lines(), expected);
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{"showInterstitial", "GASendEvent"}));
    EXPECT_EQ(ads()->getCurrentNetwork(), 6);
}

TEST_F(AdServiceTest, ReadyReportLogsAndAppends) {
    ads()->QAS_InterstitialReady(17, "game_start");
    ads()->QAS_InterstitialReady(99, "game_start");
    EXPECT_EQ(logCount("Quibo Ad Services | Ad Type: Interstistial | Method: Ready | Network: RevMob | Placement: game_start"), 1u);
    EXPECT_EQ(logCount("Quibo Ad Services | Ad Type: Interstistial | Method: Ready | Network: No Ad Network found | Placement: game_start"), 1u);
    EXPECT_EQ(ids(ads()->getReadyList("game_start")), (V{17, 99}));
    ads()->QAS_InterstitialReady(8, nullptr);  // absent placement: ignored
    EXPECT_EQ(logCount("Method: Ready | Network: AdMob"), 0u);
}

TEST_F(AdServiceTest, InitRequestsEveryNetworkOfThePlacementInOrder) {
    ads()->QAS_InitInterstitial("game_start");
    const std::vector<std::string> logs = {
        "Quibo Ad Services | Ad Type: Interstistial | Method: Init | Network: AdMob | Placement: game_start",
        "Quibo Ad Services | Ad Type: Interstistial | Method: Init | Network: Chartboost | Placement: game_start",
        "Quibo Ad Services | Ad Type: Interstistial | Method: Init | Network: RevMob | Placement: game_start",
    };
    EXPECT_EQ(pel::logcapture::lines(), logs);
    // AdMob's load is left to the Java side; Chartboost starts its session first.
    const std::vector<std::string> java = {
        "GASendEvent",
        "GASendEvent", "setAppId", "setAppSignature", "startSession", "cacheInterstitial",
        "GASendEvent", "initRevMobInterstitial",
    };
    EXPECT_EQ(javaCalls(), java);
    EXPECT_EQ(ads()->getCurrentNetwork(), 17);
    EXPECT_EQ(ads()->getCurrentList(), ads()->getPriorityList("game_start"));
}

TEST_F(AdServiceTest, InitOfPlacementWithoutListDoesNothing) {
    ads()->QAS_InitInterstitial("game_mid");
    ads()->QAS_InitInterstitial("game_incentive");
    ads()->QAS_InitInterstitial(nullptr);
    EXPECT_TRUE(javaCalls().empty());
    EXPECT_EQ(logCount("Method: Init"), 0u);
}

TEST_F(AdServiceTest, InitOfNetworksWithoutLoadActionSendsOnlyTheEvent) {
    ads()->QAS_Initialize(placements({{"at_launch", "INMOBI", 1, "Interstitial"},
                                      {"at_launch", "HEYZAP", 2, "Interstitial"}}));
    clearObservations();
    ads()->QAS_InitInterstitial("game_start");
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{"GASendEvent", "GASendEvent", "initHZInterstitial"}));
    EXPECT_EQ(pel::logcapture::lines(),
              (std::vector<std::string>{
                  "Quibo Ad Services | Ad Type: Interstistial | Method: Init | Network: Heyzap | Placement: game_start"}));
}

struct SuperCrossCase {
    const char* placement;
    bool server;
    bool on;
    bool requested;
};

class SuperCrossPromoInit : public AdServiceTest, public ::testing::WithParamInterface<SuperCrossCase> {};

TEST_P(SuperCrossPromoInit, OnlyGameEndLoadsInSuperCrossPromoMode) {
    const SuperCrossCase& c = GetParam();
    setSuperCrossPromo(c.on, c.server);
    ads()->QAS_InitInterstitial(c.placement);
    EXPECT_EQ(javaCallCount("initRevMobInterstitial"), c.requested ? 1u : 0u);
    EXPECT_EQ(logCount("Method: Init | Network: AdMob"), c.requested ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SuperCrossPromoInit,
                         ::testing::Values(SuperCrossCase{"game_start", false, false, true},
                                           SuperCrossCase{"game_start", true, false, true},
                                           SuperCrossCase{"game_start", true, true, false},
                                           SuperCrossCase{"game_end", true, true, true},
                                           SuperCrossCase{"game_end", false, false, true}));

// Failure reports move the placement's cursor past the network it waits for.
struct FailureStep {
    int network;
    const char* placement;
    int cursorAfter;  // cursor of "game_start" afterwards
};

class FailureReports : public AdServiceTest,
                       public ::testing::WithParamInterface<std::pair<const char*, std::vector<FailureStep>>> {};

TEST_P(FailureReports, MoveTheCursorOnlyForTheAwaitedNetwork) {
    for (const FailureStep& s : GetParam().second) {
        ads()->QAS_InterstitialFailedToLoad(s.network, s.placement);
        EXPECT_EQ(ads()->getCursor("game_start"), s.cursorAfter) << s.network << " " << (s.placement ? s.placement : "null");
    }
    EXPECT_EQ(ads()->getReadyList("game_start"), nullptr);  // nothing is retried or shown
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailureReports,
    ::testing::Values(
        std::make_pair("InOrder", std::vector<FailureStep>{{8, "game_start", 1}, {6, "game_start", 2},
                                                           {17, "game_start", 3}, {17, "game_start", 3},
                                                           {8, "game_start", 3}}),
        std::make_pair("OutOfOrder", std::vector<FailureStep>{{6, "game_start", 0}, {17, "game_start", 0},
                                                              {8, "game_start", 1}, {8, "game_start", 1},
                                                              {6, "game_start", 2}}),
        std::make_pair("OtherPlacements", std::vector<FailureStep>{{8, "game_end", 0}, {8, "game_mid", 0},
                                                                   {8, "unknown", 0}, {8, nullptr, 0}})),
    [](const auto& info) { return std::string(info.param.first); });

TEST_F(AdServiceTest, FailureReportLogsAndTracksEachPlacement) {
    ads()->QAS_InterstitialFailedToLoad(8, "game_end");
    EXPECT_EQ(logCount("Quibo Ad Services | Ad Type: Interstistial | Method: Failed to Load | Network: AdMob | Placement: game_end"), 1u);
    EXPECT_EQ(ads()->getCursor("game_end"), 1);
    EXPECT_EQ(ads()->getCursor("game_start"), 0);
    EXPECT_TRUE(javaCalls().empty());
}

}  // namespace
