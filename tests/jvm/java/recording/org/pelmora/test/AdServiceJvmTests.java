package org.pelmora.test;

import static org.pelmora.test.Checks.expectEq;

import com.rezarider.AdNetworks.AdsHandler;
import java.util.Arrays;
import java.util.List;

/**
 * The ad service against the recording Java side: the start-up load requests
 * with their analytics events, and ready / failure reports arriving from Java
 * through the exported callbacks, then a show.
 * Usage: AdServiceJvmTests <libpelmora.so> <libpelmora_jvmtest.so>
 */
public final class AdServiceJvmTests {
    private static String event(String category, String action, String label) {
        return "AdsHandler.GASendEvent(\"" + category + "\",\"" + action + "\",\"" + label + "\")";
    }

    private static List<String> interstitialLoads(String category, String placement) {
        return List.of(
            event(category, "Ad Requested", "Interstitial AdMob " + placement),
            event(category, "Ad Requested", "Interstitial Chartboost " + placement),
            "Chartboost.setAppId(\"000000000000000000000000\")",
            "Chartboost.setAppSignature(\"0000000000000000000000000000000000000000\")",
            "Chartboost.startSession()",
            "Chartboost.cacheInterstitial(\"cb_rev_loop\")",
            event(category, "Ad Requested", "Interstitial RevMob " + placement),
            "AdsHandler.initRevMobInterstitial()");
    }

    private static void startUpRequests() {
        Recorder.reset();
        AdNative.startUp();
        List<String> expected = new java.util.ArrayList<>();
        expected.add(event("Monetization", "Ad Requested", "Banner_Requested_AdMob"));
        expected.add("AdsHandler.adMobInitializeBanner(\"000000000000000\")");
        expected.addAll(interstitialLoads("Monetization v2", "game_start"));
        expected.addAll(interstitialLoads("CrossPromotion", "game_end"));
        expected.add("Chartboost.cacheMoreApps()");
        expectEq(expected, Recorder.takeCalls(), "start-up load requests reach Java in list order");
        expectEq(1, Native.logCount(
            "Quibo Ad Services | Ad Type: Interstistial | Method: Init | Network: RevMob | Placement: game_end"),
            "start-up logs the RevMob load for game_end");
    }

    private static void readyFromJavaThenShow() {
        AdNative.startUp();
        Recorder.reset();
        AdsHandler.interstitialReady(6, "game_start");
        AdsHandler.interstitialReady(8, "game_start");
        expectEq(List.of(6, 8), box(AdNative.readyList("game_start")), "ready reports from Java are kept");
        AdNative.showInterstitial("game_start");
        expectEq(List.of("AdsHandler.adMobPresentInterstaial()",
                         event("Monetization v2", "Ad Show Call", "Interstitial AdMob game_start")),
                 Recorder.takeCalls(), "the first network of the list is shown, whatever the report order");
        AdNative.showInterstitial("game_start");
        expectEq(List.of("Chartboost.showInterstitial(\"cb_rev_loop\")",
                         event("Monetization v2", "Ad Show Call", "Interstitial Chartboost game_start")),
                 Recorder.takeCalls(), "the next show takes the waiting Chartboost ad");
        AdNative.showInterstitial("game_start");
        expectEq(List.of(), Recorder.takeCalls(), "nothing ready, nothing shown");

        AdsHandler.interstitialReady(17, null);
        expectEq(List.of(), box(AdNative.readyList("game_start")), "a null placement from Java is ignored");
    }

    private static void failuresFromJava() {
        AdNative.startUp();
        AdsHandler.interstitialFailedToLoad(8, "game_start");
        AdsHandler.interstitialFailedToLoad(6, "game_start");
        expectEq(2, AdNative.cursor("game_start"), "failures from Java move the cursor");
        AdsHandler.interstitialFailedToLoad(6, null);
        expectEq(2, AdNative.cursor("game_start"), "a failure without placement is ignored");
        Recorder.reset();
        AdsHandler.bannerFailedToLoad(8);
        expectEq(1, AdNative.bannerIndex(), "a banner failure moves past AdMob");
        expectEq(List.of(), Recorder.takeCalls(), "no banner network after AdMob in the built-in list");
    }

    private static List<Integer> box(int[] values) {
        Integer[] out = new Integer[values.length];
        for (int i = 0; i < values.length; i++) out[i] = values[i];
        return Arrays.asList(out);
    }

    public static void main(String[] args) {
        System.load(args[0]);
        System.load(args[1]);
        Native.clearLog();
        Checks.run(() -> {
            startUpRequests();
            readyFromJavaThenShow();
            failuresFromJava();
        });
    }
}
