package com.rezarider.AdNetworks;

import org.pelmora.test.Recorder;

/** Recording test double: every call is recorded with its arguments. */
public final class AdsHandler {
    public static void GAStartServices(String a0) { Recorder.record("AdsHandler.GAStartServices", a0); }
    public static void GASendScreenMeasure(String a0) { Recorder.record("AdsHandler.GASendScreenMeasure", a0); }
    public static void GASendEvent(String a0, String a1, String a2) { Recorder.record("AdsHandler.GASendEvent", a0, a1, a2); }
    public static void rateApp(String a0) { Recorder.record("AdsHandler.rateApp", a0); }
    public static void autoRateApp(String a0) { Recorder.record("AdsHandler.autoRateApp", a0); }
    public static void saveScreenshotToGallery(String a0) { Recorder.record("AdsHandler.saveScreenshotToGallery", a0); }
    public static void viralShare(String a0, String a1, String a2) { Recorder.record("AdsHandler.viralShare", a0, a1, a2); }
    public static void viralNewsletter() { Recorder.record("AdsHandler.viralNewsletter"); }
    public static void postFBStory(String a0) { Recorder.record("AdsHandler.postFBStory", a0); }
    public static void QN_setupLocalNotifications(String a0, String a1, int a2) { Recorder.record("AdsHandler.QN_setupLocalNotifications", a0, a1, a2); }
    public static int NetworkIsPresent() { return Recorder.intCall("AdsHandler.NetworkIsPresent"); }
    public static boolean isApplicationInstalled(String a0) { return Recorder.boolCall("AdsHandler.isApplicationInstalled", a0); }
    public static void adcolonyInitialize(String a0) { Recorder.record("AdsHandler.adcolonyInitialize", a0); }
    public static void adcolonyPlayVideo(String a0) { Recorder.record("AdsHandler.adcolonyPlayVideo", a0); }
    public static void adMobInitializeInterstaial(String a0) { Recorder.record("AdsHandler.adMobInitializeInterstaial", a0); }
    public static void adMobPresentInterstaial() { Recorder.record("AdsHandler.adMobPresentInterstaial"); }
    public static void adMobInitializeBanner(String a0) { Recorder.record("AdsHandler.adMobInitializeBanner", a0); }
    public static void adMobHideBanner() { Recorder.record("AdsHandler.adMobHideBanner"); }
    public static void startAirPushSmartAds() { Recorder.record("AdsHandler.startAirPushSmartAds"); }
    public static void startAirPushAllAds() { Recorder.record("AdsHandler.startAirPushAllAds"); }
    public static void initAppNextInterstitial() { Recorder.record("AdsHandler.initAppNextInterstitial"); }
    public static void showAppNextInterstitial() { Recorder.record("AdsHandler.showAppNextInterstitial"); }
    public static void flurryStartSession(String a0) { Recorder.record("AdsHandler.flurryStartSession", a0); }
    public static void flurryLogEvent(String a0) { Recorder.record("AdsHandler.flurryLogEvent", a0); }
    public static void flurryAdsInitializeAds() { Recorder.record("AdsHandler.flurryAdsInitializeAds"); }
    public static void flurryAdsFetchAdsForSpace(String a0) { Recorder.record("AdsHandler.flurryAdsFetchAdsForSpace", a0); }
    public static void flurryAdsDisplayAdsForSpace(String a0) { Recorder.record("AdsHandler.flurryAdsDisplayAdsForSpace", a0); }
    public static void flurryAdsForSpaceJNI(String a0) { Recorder.record("AdsHandler.flurryAdsForSpaceJNI", a0); }
    public static void initHZInterstitial(String a0, int a1) { Recorder.record("AdsHandler.initHZInterstitial", a0, a1); }
    public static void showHZInterstitial(String a0) { Recorder.record("AdsHandler.showHZInterstitial", a0); }
    public static void initHZIncentivizedAd() { Recorder.record("AdsHandler.initHZIncentivizedAd"); }
    public static void showHZIncentivizedAd() { Recorder.record("AdsHandler.showHZIncentivizedAd"); }
    public static void IM_InitInterstitial(String a0, long a1) { Recorder.record("AdsHandler.IM_InitInterstitial", a0, a1); }
    public static void IM_ShowInterstitial() { Recorder.record("AdsHandler.IM_ShowInterstitial"); }
    public static void IM_RefreshInterstitial() { Recorder.record("AdsHandler.IM_RefreshInterstitial"); }
    public static void IM_InitBanner(String a0, long a1) { Recorder.record("AdsHandler.IM_InitBanner", a0, a1); }
    public static void startLeadBoltServices(String a0) { Recorder.record("AdsHandler.startLeadBoltServices", a0); }
    public static void startLeadBoltPushServices(String a0) { Recorder.record("AdsHandler.startLeadBoltPushServices", a0); }
    public static void pauseLeadBoltPushServices(String a0) { Recorder.record("AdsHandler.pauseLeadBoltPushServices", a0); }
    public static void resumeLeadBoltPushServices(String a0) { Recorder.record("AdsHandler.resumeLeadBoltPushServices", a0); }
    public static void startLeadBoltAppWallServices(String a0) { Recorder.record("AdsHandler.startLeadBoltAppWallServices", a0); }
    public static void hideLeadBoltBannerAd() { Recorder.record("AdsHandler.hideLeadBoltBannerAd"); }
    public static void showMobileCoreStickeez() { Recorder.record("AdsHandler.showMobileCoreStickeez"); }
    public static void showMobileCoreInterstitial() { Recorder.record("AdsHandler.showMobileCoreInterstitial"); }
    public static void initializePHInterstial(String a0) { Recorder.record("AdsHandler.initializePHInterstial", a0); }
    public static void showPMInterstial(String a0) { Recorder.record("AdsHandler.showPMInterstial", a0); }
    public static void initRevMobInterstitial() { Recorder.record("AdsHandler.initRevMobInterstitial"); }
    public static void showRevMobInterstitial() { Recorder.record("AdsHandler.showRevMobInterstitial"); }
    public static void showAppOfTheDay() { Recorder.record("AdsHandler.showAppOfTheDay"); }
    public static void initStartAppInterstitial() { Recorder.record("AdsHandler.initStartAppInterstitial"); }
    public static void showStartAppInterstitial() { Recorder.record("AdsHandler.showStartAppInterstitial"); }
    public static void initializeVungle(String a0) { Recorder.record("AdsHandler.initializeVungle", a0); }
    public static void stopVungleAd() { Recorder.record("AdsHandler.stopVungleAd"); }
    public static void playVungleAd() { Recorder.record("AdsHandler.playVungleAd"); }
    public static void playIncentivizedVungleAd() { Recorder.record("AdsHandler.playIncentivizedVungleAd"); }
    public static native void interstitialReady(int networkId, String placement);
    public static native void interstitialFailedToLoad(int networkId, String placement);
    public static native void bannerLoaded(int networkId);
    public static native void bannerFailedToLoad(int networkId);
    public static native void rewardUser();
    public static native void showNativeMessageBox(String title, String message);
    public static native void signInStatus(int status);
    public static native void checkApplicationInstalled(int flag);
}
