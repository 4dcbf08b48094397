package org.pelmora.chartboost;

import org.pelmora.test.Recorder;

/** Recording test double: every call is recorded with its arguments. */
public final class Chartboost {
    public static void setAppId(String a0) { Recorder.record("Chartboost.setAppId", a0); }
    public static void setAppSignature(String a0) { Recorder.record("Chartboost.setAppSignature", a0); }
    public static void startSession() { Recorder.record("Chartboost.startSession"); }
    public static void cacheInterstitial(String a0) { Recorder.record("Chartboost.cacheInterstitial", a0); }
    public static void showInterstitial(String a0) { Recorder.record("Chartboost.showInterstitial", a0); }
    public static void cacheMoreApps() { Recorder.record("Chartboost.cacheMoreApps"); }
    public static void showMoreApps() { Recorder.record("Chartboost.showMoreApps"); }
}
