package com.rezarider.AdNetworks;

import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;
import org.pelmora.engine.Opener;
import org.pelmora.engine.PelConfig;
import org.pelmora.engine.PelLog;

/**
 * The app's handler class on the desktop: every static method the native
 * bridges call (names and signatures are fixed by the native side), and the
 * native callbacks the simulated ad networks answer through. Native callbacks
 * are only ever invoked from the game thread (see PelActivity.onFrame).
 */
public final class AdsHandler {
    private AdsHandler() {}

    // ------------------------------------------------------------ native callbacks
    public static native void interstitialReady(int networkId, String placement);
    public static native void interstitialFailedToLoad(int networkId, String placement);
    public static native void bannerLoaded(int networkId);
    public static native void bannerFailedToLoad(int networkId);
    public static native void rewardUser();
    public static native void showNativeMessageBox(String title, String message);
    public static native void signInStatus(int status);
    public static native void checkApplicationInstalled(int flag);

    /** Loads what analytics and the simulated networks use, ahead of their first call (any thread). */
    public static void warmUp() {
        DesktopServices.warmUp();
        SimulatedAds.warmUp();
    }

    /** After the game's first frame: the networks that preload on their own start loading. */
    public static void engineStarted() {
        // AdMob keeps an interstitial loaded by itself; the game only asks to show it.
        SimulatedAds.requestInterstitial("AdMob", SimulatedAds.ADMOB, SimulatedAds.placement());
    }

    public static void engineStopped() { SimulatedAds.shutdown(); }

    private static String storeUrl() {
        return PelConfig.get("storeUrl", "store-url", "https://play.google.com/store/apps/details?id=org.pelmora.game");
    }

    private static String enc(String s) { return URLEncoder.encode(s == null ? "" : s, StandardCharsets.UTF_8).replace("+", "%20"); }

    // ------------------------------------------------------------ analytics
    public static void GAStartServices(String trackingId) { DesktopServices.analytics("start", null, null, trackingId); }
    public static void GASendScreenMeasure(String screen) { DesktopServices.analytics("screen", null, null, screen); }
    public static void GASendEvent(String category, String action, String label) {
        DesktopServices.analytics("event", category, action, label);
    }

    // ------------------------------------------------------------ rating, sharing, gallery, notifications
    public static void rateApp(String text) { Opener.open(storeUrl()); }
    public static void autoRateApp(String text) { PelLog.log("auto rate prompt: " + text); }
    public static void saveScreenshotToGallery(String name) { DesktopServices.saveScreenshot(name); }
    public static void viralShare(String title, String message, String pictureName) {
        Opener.open("mailto:?subject=" + enc(title) + "&body=" + enc(message + "\n" + storeUrl()));
    }
    public static void viralNewsletter() { PelLog.log("newsletter sign-up is not offered on the desktop"); }
    public static void postFBStory(String text) { Opener.open("https://www.facebook.com/sharer/sharer.php?u=" + enc(storeUrl())); }
    public static void QN_setupLocalNotifications(String title, String message, int value) {
        PelLog.log("local notification (" + value + "): " + title + " - " + message);
    }
    public static int NetworkIsPresent() { return DesktopServices.networkStatus(); }
    public static boolean isApplicationInstalled(String packageName) { return false; }

    // ------------------------------------------------------------ AdColony, AdMob, Airpush, AppNext
    public static void adcolonyInitialize(String appId) { PelLog.log("AdColony started"); }
    public static void adcolonyPlayVideo(String zone) { SimulatedAds.showOther("AdColony", "video"); }
    public static void adMobInitializeInterstaial(String unitId) {
        SimulatedAds.requestInterstitial("AdMob", SimulatedAds.ADMOB, SimulatedAds.placement());
    }
    public static void adMobPresentInterstaial() { SimulatedAds.showInterstitial("AdMob", SimulatedAds.ADMOB, true); }
    public static void adMobInitializeBanner(String unitId) { SimulatedAds.requestBanner("AdMob", SimulatedAds.ADMOB); }
    public static void adMobHideBanner() { PelLog.log("hiding AdMob banner"); }
    public static void startAirPushSmartAds() { SimulatedAds.showOther("Airpush", "smart ad"); }
    public static void startAirPushAllAds() { PelLog.log("Airpush ads started"); }
    public static void initAppNextInterstitial() { PelLog.log("AppNext interstitial loaded"); }
    public static void showAppNextInterstitial() { SimulatedAds.showOther("AppNext", "interstitial"); }

    // ------------------------------------------------------------ Flurry
    public static void flurryStartSession(String apiKey) { PelLog.log("Flurry session started"); }
    public static void flurryLogEvent(String event) { DesktopServices.analytics("flurry", null, null, event); }
    public static void flurryAdsInitializeAds() { PelLog.log("Flurry ads initialised"); }
    public static void flurryAdsFetchAdsForSpace(String space) { PelLog.log("Flurry fetching " + space); }
    public static void flurryAdsDisplayAdsForSpace(String space) { SimulatedAds.showOther("Flurry", space); }
    public static void flurryAdsForSpaceJNI(String space) { PelLog.log("Flurry removed " + space); }

    // ------------------------------------------------------------ Heyzap
    public static void initHZInterstitial(String tag, int id) {
        SimulatedAds.requestInterstitial("Heyzap", SimulatedAds.HEYZAP, SimulatedAds.placement());
    }
    public static void showHZInterstitial(String tag) { SimulatedAds.showInterstitial("Heyzap", SimulatedAds.HEYZAP, true); }
    public static void initHZIncentivizedAd() {
        SimulatedAds.requestInterstitial("Heyzap", SimulatedAds.HEYZAP, "game_incentive");
    }
    public static void showHZIncentivizedAd() {
        SimulatedAds.showInterstitial("Heyzap", SimulatedAds.HEYZAP, false);
        SimulatedAds.reward();
    }

    // ------------------------------------------------------------ InMobi
    public static void IM_InitInterstitial(String appId, long slotId) { PelLog.log("InMobi interstitial slot " + slotId); }
    public static void IM_ShowInterstitial() { SimulatedAds.showOther("InMobi", "interstitial"); }
    public static void IM_RefreshInterstitial() { PelLog.log("InMobi interstitial refreshed"); }
    public static void IM_InitBanner(String appId, long slotId) { SimulatedAds.requestBanner("InMobi", SimulatedAds.INMOBI); }

    // ------------------------------------------------------------ Leadbolt
    public static void startLeadBoltServices(String sectionId) { SimulatedAds.requestBanner("Leadbolt", SimulatedAds.LEADBOLT); }
    public static void startLeadBoltPushServices(String sectionId) { PelLog.log("Leadbolt notification ads started"); }
    public static void pauseLeadBoltPushServices(String sectionId) { PelLog.log("Leadbolt notification ads paused"); }
    public static void resumeLeadBoltPushServices(String sectionId) { PelLog.log("Leadbolt notification ads resumed"); }
    public static void startLeadBoltAppWallServices(String sectionId) { SimulatedAds.showOther("Leadbolt", "app wall"); }
    public static void hideLeadBoltBannerAd() { PelLog.log("hiding Leadbolt banner"); }

    // ------------------------------------------------------------ MobileCore, PlayHaven, RevMob, StartApp, Vungle
    public static void showMobileCoreStickeez() { SimulatedAds.showOther("MobileCore", "stickeez"); }
    public static void showMobileCoreInterstitial() { SimulatedAds.showOther("MobileCore", "interstitial"); }
    public static void initializePHInterstial(String placement) { PelLog.log("PlayHaven placement " + placement); }
    public static void showPMInterstial(String placement) { SimulatedAds.showOther("PlayHaven", "interstitial"); }
    public static void initRevMobInterstitial() {
        SimulatedAds.requestInterstitial("RevMob", SimulatedAds.REVMOB, SimulatedAds.placement());
    }
    public static void showRevMobInterstitial() { SimulatedAds.showInterstitial("RevMob", SimulatedAds.REVMOB, true); }
    public static void showAppOfTheDay() { SimulatedAds.showOther("RevMob", "app of the day"); }
    public static void initStartAppInterstitial() { PelLog.log("StartApp interstitial loaded"); }
    public static void showStartAppInterstitial() { SimulatedAds.showOther("StartApp", "interstitial"); }
    public static void initializeVungle(String appId) { PelLog.log("Vungle started"); }
    public static void stopVungleAd() { PelLog.log("Vungle stopped"); }
    public static void playVungleAd() { SimulatedAds.showOther("Vungle", "video"); }
    public static void playIncentivizedVungleAd() {
        SimulatedAds.showOther("Vungle", "rewarded video");
        SimulatedAds.reward();
    }

}
