package com.android.googleplayservices;

import com.rezarider.AdNetworks.AdsHandler;
import org.pelmora.engine.PelActivity;
import org.pelmora.engine.PelLog;

/** Game services on the desktop: there are none, so the player stays signed out. */
public final class GameCenter {
    private GameCenter() {}

    /** Cloud data arriving for the game (never sent on the desktop). */
    public static native void cloudDataReceived(int key, String data);

    private static final int STATUS_FAILED = 1;

    public static void login() { signIn(); }
    public static void signIn() {
        PelLog.log("game services are not available on the desktop");
        PelActivity.runOnGameThread(() -> AdsHandler.signInStatus(STATUS_FAILED));
    }
    public static void signOut() {}
    public static boolean isSignedIn() { return false; }
    public static String getUserEmailAddress() { return null; }
    public static String getUserGPAuthToken() { return null; }
    public static boolean showAchievements() { return false; }
    public static boolean showScores() { return false; }
    public static void postAchievement(String id, int value) { PelLog.log("achievement " + id + " (" + value + ") not posted: signed out"); }
    public static void postScore(String board, int score) { PelLog.log("score " + score + " on " + board + " not posted: signed out"); }
    public static void clearAllAchievements() {}
    public static void clearAllScores() {}
    public static boolean isApplicationInstalled(String packageName) { return false; }
}
