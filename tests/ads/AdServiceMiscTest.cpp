// The show-ads switch, the per-network operations, the game-services and
// app-installed reports, the message boxes and the lookup helpers.
#include "AdTestSupport.h"

#include <functional>

#include "CrossPromoX.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/base/Log.h"
#include "pel/scene/Director.h"
#include "pel/services/MessageBox.h"

using adtest::AdServiceTest;
using adtest::ids;
using adtest::placements;
using V = std::vector<int>;

namespace {

using Op = std::function<void(QuiboAdServiceX*)>;

struct GatedCase {
    const char* name;
    Op op;
};

class SwitchedOff : public AdServiceTest, public ::testing::WithParamInterface<GatedCase> {};

TEST_P(SwitchedOff, GatedOperationsDoNothing) {
    // A banner list with somewhere to go, a ready ad and a cursor to move.
    ads()->QAS_Initialize(placements({{"at_launch", "ADMOB", 1, "Banner"},
                                      {"at_launch", "LEADBOLT", 2, "Banner"},
                                      {"at_launch", "ADMOB", 1, "Interstitial"},
                                      {"at_launch", "CHARTBOOST", 2, "Interstitial"}}));
    ads()->QAS_InterstitialReady(8, "game_start");
    ads()->QAS_BannerFailedToLoad(8);
    ads()->setShowAds(false);
    clearObservations();

    GetParam().op(ads());

    EXPECT_TRUE(javaCalls().empty());
    EXPECT_TRUE(pel::logcapture::lines().empty());
    EXPECT_EQ(ids(ads()->getReadyList("game_start")), (V{8}));
    EXPECT_EQ(ads()->getCursor("game_start"), 0);
    EXPECT_EQ(ads()->getBannerIndex(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, SwitchedOff,
    ::testing::Values(
        GatedCase{"InitInterstitial", [](QuiboAdServiceX* a) { a->QAS_InitInterstitial("game_start"); }},
        GatedCase{"InitAllInterstitial", [](QuiboAdServiceX* a) { a->QAS_InitAllInterstitial("game_end"); }},
        GatedCase{"ShowInterstitial", [](QuiboAdServiceX* a) { a->QAS_ShowInterstitial("game_start"); }},
        GatedCase{"ShowReadyInterstitial", [](QuiboAdServiceX* a) { a->QAS_ShowReadyInterstitial("game_start"); }},
        GatedCase{"InterstitialReady", [](QuiboAdServiceX* a) { a->QAS_InterstitialReady(6, "game_start"); }},
        GatedCase{"InterstitialFailed", [](QuiboAdServiceX* a) { a->QAS_InterstitialFailedToLoad(8, "game_start"); }},
        GatedCase{"InitBanner", [](QuiboAdServiceX* a) { a->QAS_InitBanner(); }},
        GatedCase{"ShowBanner", [](QuiboAdServiceX* a) { a->QAS_ShowBanner(); }},
        GatedCase{"BannerLoaded", [](QuiboAdServiceX* a) { a->QAS_BannerLoaded(8); }},
        GatedCase{"BannerFailed", [](QuiboAdServiceX* a) { a->QAS_BannerFailedToLoad(2); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdServiceTest, HideBannerIgnoresTheSwitch) {
    ads()->setShowAds(false);
    ads()->QAS_HideBanner();
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{"adMobHideBanner"}));
    EXPECT_EQ(logCount("Quibo Ad Services | Ad Type: Banner | Method: Hide | Network: AdMob"), 1u);
    ads()->setShowAds(true);
    clearObservations();
    ads()->QAS_ShowBanner();
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{"adMobInitializeBanner"}));
}

// Each per-network operation reaches the Java methods of its bridge (or none).
struct NetworkOpCase {
    const char* name;
    Op op;
    std::vector<std::string> java;
};

class NetworkOperations : public AdServiceTest, public ::testing::WithParamInterface<NetworkOpCase> {};

TEST_P(NetworkOperations, ForwardToTheirBridge) {
    GetParam().op(ads());
    EXPECT_EQ(javaCalls(), GetParam().java);
}

#define OP(name, ...) \
    NetworkOpCase { #name, [](QuiboAdServiceX* a) { a->name(__VA_ARGS__); }
INSTANTIATE_TEST_SUITE_P(
    Table, NetworkOperations,
    ::testing::Values(
        OP(QAS_HA_ShowHouseAdBanner), {}},
        OP(QAS_FR_InitInterstitial), {"flurryAdsInitializeAds", "flurryAdsFetchAdsForSpace"}},
        OP(QAS_FR_ShowInterstitial), {"flurryAdsDisplayAdsForSpace"}},
        OP(QAS_iAd_Init), {}},
        OP(QAS_LB_InitBanner), {"startLeadBoltServices"}},
        OP(QAS_LB_HideBanner), {"hideLeadBoltBannerAd"}},
        OP(QAS_LB_InitInterstitial), {}},
        OP(QAS_LB_ShowInterstitial), {}},
        OP(QAS_LB_StartNotificationAds), {"startLeadBoltPushServices"}},
        OP(QAS_LB_StartAppWallAds), {"startLeadBoltAppWallServices"}},
        OP(QAS_IM_InitInterstitial), {"IM_InitInterstitial"}},
        OP(QAS_IM_ShowInterstitial), {}},
        OP(QAS_PH_InitInterstitial), {"initializePHInterstial"}},
        OP(QAS_PH_ShowInterstitial), {}},
        OP(QAS_HZ_InitInterstitial), {"initHZInterstitial"}},
        OP(QAS_HZ_ShowInterstitial), {"showHZInterstitial"}},
        OP(QAS_HZ_InitIncentiveAd), {"initHZIncentivizedAd"}},
        OP(QAS_HZ_ShowIncentiveAd), {"showHZIncentivizedAd"}},
        OP(QAS_CB_Init), {"setAppId", "setAppSignature", "startSession"}},
        OP(QAS_CB_InitInterstitial, "game_start"), {"cacheInterstitial"}},
        OP(QAS_CB_ShowInterstitial, "game_end"), {"showInterstitial"}},
        OP(QAS_CB_InitMoreApps), {"cacheMoreApps"}},
        OP(QAS_CB_ShowMoreApps), {"showMoreApps"}},
        OP(QAS_AC_Init), {"adcolonyInitialize"}},
        OP(QAS_AC_PlayVideoAd), {}},
        OP(QAS_AL_showInterstitial), {}},
        OP(QAS_AN_InitInterstitial), {"initAppNextInterstitial"}},
        OP(QAS_AN_ShowInterstitial), {"showAppNextInterstitial"}},
        OP(QAS_RM_InitInterstitial), {"initRevMobInterstitial"}},
        OP(QAS_RM_ShowInterstitial), {"showRevMobInterstitial"}},
        OP(QAS_RM_ShowAppOfTheDay), {"showAppOfTheDay"}},
        OP(QAS_MC_showStickeez), {"showMobileCoreStickeez"}},
        OP(QAS_MC_ShowInterstitial), {"showMobileCoreInterstitial"}},
        OP(QAS_SA_InitInterstitial), {"initStartAppInterstitial"}},
        OP(QAS_SA_ShowInterstitial), {"showStartAppInterstitial"}},
        OP(QAS_AM_InitInterstitial), {}},
        OP(QAS_AM_ShowInterstitial), {"adMobPresentInterstaial"}},
        OP(QAS_AM_InitBanner), {"adMobInitializeBanner"}},
        OP(QAS_AM_HideBanner), {"adMobHideBanner"}},
        OP(QAS_VG_Init), {"initializeVungle"}},
        OP(QAS_VG_PlayVideoAd), {"playVungleAd"}},
        OP(QAS_VG_PlayIncentiveVideoAd), {"playIncentivizedVungleAd"}},
        OP(QAS_VG_Stop), {}},
        OP(QAS_MG_StartInterstitial), {}},
        OP(QAS_MG_StartBannerAds), {}},
        OP(QAS_AP_StartAllAds), {"startAirPushAllAds"}},
        OP(QAS_AP_StartInterstitial), {"startAirPushSmartAds"}},
        OP(QAS_isApplicationInstalled, "com.example.app"), {"isApplicationInstalled"}},
        OP(QAS_checkNetworkAvailability), {"NetworkIsPresent"}}),
    [](const auto& info) { return std::string(info.param.name); });
#undef OP

// The InMobi banner slot depends on the long side of the frame.
class FixedView : public pel::View {
public:
    explicit FixedView(float height) : height_(height) {}
    pel::Size getFrameSize() const override { return pel::Size(height_ * 0.75f, height_); }
    pel::Renderer* getRenderer() override { return nullptr; }

private:
    float height_;
};

class InMobiBanner : public AdServiceTest, public ::testing::WithParamInterface<std::pair<float, bool>> {};

TEST_P(InMobiBanner, NeedsAFrameOfAtLeast320Pixels) {
    FixedView view(GetParam().first);
    pel::View* before = pel::Director::getInstance()->getOpenGLView();
    pel::Director::getInstance()->setOpenGLView(&view);
    ads()->QAS_IM_InitBanner();
    pel::Director::getInstance()->setOpenGLView(before);
    EXPECT_EQ(javaCallCount("IM_InitBanner"), GetParam().second ? 1u : 0u) << GetParam().first;
}

INSTANTIATE_TEST_SUITE_P(Heights, InMobiBanner,
                         ::testing::Values(std::make_pair(2048.f, true), std::make_pair(720.f, true),
                                           std::make_pair(719.9f, true), std::make_pair(468.f, true),
                                           std::make_pair(467.f, true), std::make_pair(320.f, true),
                                           std::make_pair(319.9f, false), std::make_pair(0.f, false)));

TEST_F(AdServiceTest, WithoutJavaNetworkAndInstallChecksAnswerFalse) {
    EXPECT_FALSE(ads()->QAS_checkNetworkAvailability());
    EXPECT_FALSE(ads()->QAS_isApplicationInstalled("com.example.app"));
}

TEST_F(AdServiceTest, SignInStatusReportsToCrossPromotion) {
    // The flag stays set once set, so the cases that leave it alone go first.
    CrossPromoX* promo = CrossPromoX::sharedCrossPromoX();
    const bool before = promo->hasSignedInResponse();
    ads()->QAS_signInStatus(2);
    ads()->QAS_signInStatus(3);
    ads()->QAS_signInStatus(-1);
    EXPECT_EQ(pel::logcapture::lines(), (std::vector<std::string>{"GPS>> status suspended"}));
    EXPECT_EQ(promo->hasSignedInResponse(), before);
    for (int status : {1, 0}) {
        clearObservations();
        ads()->QAS_signInStatus(status);
        EXPECT_EQ(pel::logcapture::lines(),
                  (std::vector<std::string>{status == 0 ? "GPS>> status connected" : "GPS>> status failed"}));
        EXPECT_TRUE(promo->hasSignedInResponse());
    }
}

TEST_F(AdServiceTest, CheckApplicationInstalledLogs) {
    for (int flag : {0, 1, -5}) {
        clearObservations();
        ads()->QAS_checkApplicationInstalled(flag);
        EXPECT_EQ(pel::logcapture::lines(),
                  (std::vector<std::string>{flag ? "isAppInstalled TRUE!" : "isAppInstalled FALSE!",
                                            "isAppInstalled called!"}));
    }
}

TEST_F(AdServiceTest, RewardUserTellsThePlayer) {
    ads()->QAS_RewardUser();
    EXPECT_EQ(logCount("Reward Called!"), 1u);
    ASSERT_EQ(pel::messagebox::shown().size(), 1u);
    EXPECT_FALSE(pel::messagebox::shown()[0].message.empty());
}

struct BoxCase {
    const char* title;
    const char* message;
};

class NativeMessageBox : public AdServiceTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(NativeMessageBox, ShownOnlyWithBothTexts) {
    const BoxCase& c = GetParam();
    ads()->QAS_showNativeMessageBox(c.title, c.message);
    if (c.title && c.message) {
        ASSERT_EQ(pel::messagebox::shown().size(), 1u);
        EXPECT_EQ(pel::messagebox::shown()[0].title, c.title);
        EXPECT_EQ(pel::messagebox::shown()[0].message, c.message);
    } else {
        EXPECT_TRUE(pel::messagebox::shown().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, NativeMessageBox,
                         ::testing::Values(BoxCase{"Title", "Message"}, BoxCase{"", ""}, BoxCase{nullptr, "Message"},
                                           BoxCase{"Title", nullptr}, BoxCase{nullptr, nullptr}));

TEST(AdServiceHelpers, NetworkNames) {
    const std::pair<int, const char*> names[] = {
        {-1, "House Ads"},   {0, "No Ad Network found"}, {1, "iAds"},       {2, "Leadbolt"},
        {3, "No Ad Network found"}, {4, "InMobi"},       {5, "Heyzap"},     {6, "Chartboost"},
        {7, "AdColony"},     {8, "AdMob"},               {9, "Vungle"},     {10, "MobiGirl"},
        {11, "Airpush"},     {12, "AppLovin"},           {13, "No Ad Network found"}, {14, "StartApp"},
        {15, "AppNext"},     {16, "MobileCore"},         {17, "RevMob"},    {18, "No Ad Network found"},
        {-2, "No Ad Network found"},
    };
    for (const auto& n : names) EXPECT_STREQ(QuiboAdServiceX::getNetworkName(n.first), n.second) << n.first;
}

TEST(AdServiceHelpers, NetworkPositionsInLists) {
    pel::RefPtr<pel::Array> list = pel::Array::create();
    for (int id : {8, -1, 2, 8}) list->addObject(pel::Integer::create(id));
    EXPECT_EQ(QuiboAdServiceX::indexOfNetworkInList(8, list), 0);
    EXPECT_EQ(QuiboAdServiceX::indexOfNetworkInList(-1, list), 1);
    EXPECT_EQ(QuiboAdServiceX::indexOfNetworkInList(2, list), 2);
    EXPECT_EQ(QuiboAdServiceX::indexOfNetworkInList(6, list), -1);
    EXPECT_EQ(QuiboAdServiceX::indexOfNetworkInList(8, nullptr), -1);
    EXPECT_TRUE(QuiboAdServiceX::isNetworkAvailable(-1, list));
    EXPECT_FALSE(QuiboAdServiceX::isNetworkAvailable(6, list));
    EXPECT_FALSE(QuiboAdServiceX::isNetworkAvailable(-1, nullptr));
    list = nullptr;
    pel::AutoreleasePool::current().drain();
}

}  // namespace
