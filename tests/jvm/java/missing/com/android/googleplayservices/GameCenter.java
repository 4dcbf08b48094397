package com.android.googleplayservices;

import org.pelmora.test.Recorder;

/** Game services without most of their methods; see the missing AdsHandler. */
public final class GameCenter {
    public static String getUserEmailAddress() {
        Recorder.record("GameCenter.getUserEmailAddress");
        throw new IllegalStateException("not signed in");
    }

    public static Object getUserGPAuthToken() { return "token"; }
}
