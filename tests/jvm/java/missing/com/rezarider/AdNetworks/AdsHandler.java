package com.rezarider.AdNetworks;

import org.pelmora.test.Recorder;

/**
 * A Java side that lacks nearly every method the bridges call. The few that
 * remain are mistyped (their lookup must fail) or throw (the exception must be
 * cleared, the answer must fall back).
 */
public final class AdsHandler {
    public static int NetworkIsPresent() {
        Recorder.record("AdsHandler.NetworkIsPresent");
        throw new IllegalStateException("no network service");
    }

    public static int isApplicationInstalled(String packageName) { return 1; }

    public static void GASendEvent(String category, String action) {}
}
