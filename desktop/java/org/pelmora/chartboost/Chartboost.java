package org.pelmora.chartboost;

import com.rezarider.AdNetworks.SimulatedAds;
import org.pelmora.engine.PelLog;

/**
 * Desktop stand-in for the Chartboost package. Interstitials come from the
 * simulated ad networks of the ad handler; readiness is reported there, with
 * Chartboost's network id.
 */
public final class Chartboost {
    private Chartboost() {}

    private static String appId;
    private static boolean session;

    public static synchronized void setAppId(String id) { appId = id; }
    public static synchronized void setAppSignature(String signature) { PelLog.log("Chartboost signature set"); }
    public static synchronized void startSession() {
        session = true;
        PelLog.log("Chartboost session started" + (appId == null ? " without an app id" : ""));
    }
    public static void cacheInterstitial(String location) {
        if (!sessionStarted()) PelLog.log("Chartboost: caching before the session started");
        SimulatedAds.requestInterstitial("Chartboost", SimulatedAds.CHARTBOOST, SimulatedAds.placement());
    }
    public static void showInterstitial(String location) {
        SimulatedAds.showInterstitial("Chartboost", SimulatedAds.CHARTBOOST, true);
    }
    public static void cacheMoreApps() { PelLog.log("Chartboost more apps cached"); }
    public static void showMoreApps() { SimulatedAds.showOther("Chartboost", "more apps"); }

    private static synchronized boolean sessionStarted() { return session; }
}
