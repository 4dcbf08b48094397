// Without a Java VM (plain native runs, a host started without Java) every
// bridge must stay silent and answer its default: nothing, false, 0 or " ".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AdColonyX.h"
#include "AdMobX.h"
#include "Airpush.h"
#include "AppNextX.h"
#include "BridgesJNI.h"
#include "LeavingJNI.h"
#include "BridgeProbe.h"
#include "ChartboostX.h"
#include "FacebookX.h"
#include "FlurryX.h"
#include "GameCenter.h"
#include "GoogleAnalyticsX.h"
#include "HeyZapX.h"
#include "InMobiX.h"
#include "JavaCalls.h"
#include "LeadboltX.h"
#include "MobileCoreX.h"
#include "PlayHavenX.h"
#include "QuiboNotificationsX.h"
#include "QuiboReachabilityX.h"
#include "RateX.h"
#include "RevMobX.h"
#include "ScreenshotX.h"
#include "StartAppX.h"
#include "ViralX.h"
#include "VungleX.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/base/Log.h"
#include "pel/services/Jni.h"

namespace {

class NoVm : public ::testing::Test {
protected:
    void SetUp() override {
        pel::jni::setJavaVM(nullptr);
        pel::logcapture::setEcho(false);
        pel::logcapture::clear();
    }
    void TearDown() override {
        pel::AutoreleasePool::current().drain();  // the game manager's start-up objects
    }
    testsupport::JavaCalls java;
};

TEST_F(NoVm, VoidOperationsDoNothingAndStaySilent) {
    const std::vector<std::function<void()>> ops = {
        [] { GoogleAnalyticsX::GA_initServices("UA-12345678-01"); },
        [] { GoogleAnalyticsX::GA_sendScreenMeasurement("MainMenu"); },
        [] { GoogleAnalyticsX::GA_sendEvent("c", "a", "l"); },
        [] { BridgeProbe::rateApp(""); },
        [] { BridgeProbe::autoRateApp(""); },
        [] { ScreenshotX::saveScreenshotToGallery("pelmora", 768, 1024); },
        [] { BridgeProbe::viralShare("t", "m", "p"); },
        [] { BridgeProbe::viralNewsletter(); },
        [] { BridgeProbe::FB_postWithLatestImage("x"); },
        [] { QuiboNotificationsX::QN_setupLocalNotifications("t", "m", 1); },
        [] { GameCenter::login(); },
        [] { GameCenter::signIn(); },
        [] { GameCenter::signOut(); },
        [] { GameCenter::postAchievement("a", 1); },
        [] { GameCenter::postScore("b", 2); },
        [] { GameCenter::clearAllAchievements(); },
        [] { GameCenter::clearAllScores(); },
        [] { openURLJNI("https://example.org"); },
        [] { AdColonyX::initialize("app", "zone"); },
        [] { AdColonyX::playVideoAd("zone"); },
        [] { AdMobX::AM_initInterstial("unit"); },
        [] { AdMobX::AM_presentInterstial(); },
        [] { AdMobX::AM_initBanner("unit", 0); },
        [] { AdMobX::AM_hideBanner(); },
        [] { Airpush::startAirpushSmartAds(); },
        [] { Airpush::startAirpushAllAds(); },
        [] { AppNextX::AN_initInterstial(); },
        [] { AppNextX::AN_presentInterstial(); },
        [] { FlurryX::startSession("k"); },
        [] { FlurryX::logEvent("e"); },
        [] { FlurryX::initializeAds(); },
        [] { FlurryX::fetchAdsForSpace("VIDEO_AD_SPACE"); },
        [] { FlurryX::displayAdsForSpace("VIDEO_AD_SPACE"); },
        [] { FlurryX::removeAdsForSapce("VIDEO_AD_SPACE"); },
        [] { HeyZapX::HZ_InitInterstitial("main_menu", 123456789); },
        [] { HeyZapX::HZ_ShowInterstitial("main_menu"); },
        [] { HeyZapX::HZ_InitIncentiveAd(); },
        [] { HeyZapX::HZ_ShowIncentiveAd(); },
        [] { InMobiX::IM_initInterstitial("app", 123456789L); },
        [] { InMobiX::IM_showInterstitial(); },
        [] { InMobiX::IM_refreshInterstitial(); },
        [] { InMobiX::IM_initBanenr("app", 123456789L); },
        [] { LeadboltX::startAds("1"); },
        [] { LeadboltX::startNotificationAds("2"); },
        [] { LeadboltX::pauseNotificationAds("2"); },
        [] { LeadboltX::resumeNotificationAds("2"); },
        [] { LeadboltX::startAppWallAds("3"); },
        [] { LeadboltX::hideBannerAds(); },
        [] { MobileCoreX::MC_showStickeez(); },
        [] { MobileCoreX::MC_presentInterstial(); },
        [] { PlayHavenX::PH_Initalize("t", "s", "main_menu"); },
        [] { PlayHavenX::PM_ShowInterstial("main_menu"); },
        [] { RevMobX::RM_initInterstial(); },
        [] { RevMobX::RM_presentInterstial(); },
        [] { RevMobX::RM_appOfTheDay(); },
        [] { StartAppX::SA_initInterstial(); },
        [] { StartAppX::SA_presentInterstial(); },
        [] { VungleX::initialize("v"); },
        [] { VungleX::stop(); },
        [] { VungleX::playVideoAd(); },
        [] { VungleX::playIncentivizedVungleAd(); },
        [] { ChartboostX::sharedChartboostX()->setAppId("id"); },
        [] { ChartboostX::sharedChartboostX()->setAppSignature("sig"); },
        [] { ChartboostX::sharedChartboostX()->startSession(); },
        [] { ChartboostX::sharedChartboostX()->cacheInterstitial("cb_rev_loop"); },
        [] { ChartboostX::sharedChartboostX()->showInterstitial("cb_rev_loop"); },
        [] { ChartboostX::sharedChartboostX()->cacheMoreApps(); },
        [] { ChartboostX::sharedChartboostX()->showMoreApps(); },
    };
    for (const auto& op : ops) op();
    EXPECT_FALSE(java.anyFound());
    // Every operation except the silent Leadbolt resume asked (and was refused).
    EXPECT_EQ(java.all().size(), ops.size() - 1);
    EXPECT_TRUE(pel::logcapture::lines().empty()) << pel::logcapture::lines().front();
}

TEST_F(NoVm, ResultsFallBack) {
    EXPECT_EQ(0, QuiboReachabilityX::ReturnNetworkStatus());
    EXPECT_FALSE(GameCenter::isSignedIn());
    EXPECT_FALSE(GameCenter::showAchievements());
    EXPECT_FALSE(GameCenter::showScores());
    EXPECT_FALSE(GameCenter::isGameInstalled("com.example"));
    EXPECT_FALSE(isApplicationInstalledJNI("com.example"));
    EXPECT_FALSE(isSignedInJni());
    EXPECT_STREQ(" ", GameCenter::getUserEmailAddress());
    EXPECT_STREQ(" ", GameCenter::getUserGPAuthToken());
}

TEST_F(NoVm, TextResultsLiveInOneBufferPerOperation) {
    const char* first = GameCenter::getUserEmailAddress();
    const char* token = GameCenter::getUserGPAuthToken();
    EXPECT_NE(first, token);
    EXPECT_EQ(first, GameCenter::getUserEmailAddress());
    EXPECT_STREQ(" ", first);
}

TEST_F(NoVm, NoEnvironmentWithoutVm) {
    EXPECT_EQ(nullptr, pel::jni::getJavaVM());
    EXPECT_EQ(nullptr, pel::jni::getEnv());
    pel::jni::MethodInfo mi;
    EXPECT_FALSE(pel::jni::getStaticMethodInfo(mi, "java/lang/System", "currentTimeMillis", "()J"));
    EXPECT_EQ(nullptr, mi.env);
    EXPECT_EQ(nullptr, pel::jni::newString(nullptr, "x"));
    EXPECT_FALSE(pel::jni::toString(nullptr, nullptr).has_value());
}

TEST(SharedBridgeObjects, CreatedOnceForTheProcess) {
    EXPECT_NE(nullptr, LeadboltX::sharedLeadboltX());
    EXPECT_EQ(LeadboltX::sharedLeadboltX(), LeadboltX::sharedLeadboltX());
    EXPECT_NE(nullptr, ChartboostX::sharedChartboostX());
    EXPECT_EQ(ChartboostX::sharedChartboostX(), ChartboostX::sharedChartboostX());
}

}  // namespace
