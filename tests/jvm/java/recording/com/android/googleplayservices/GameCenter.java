package com.android.googleplayservices;

import org.pelmora.test.Recorder;

/** Recording test double: every call is recorded with its arguments. */
public final class GameCenter {
    public static void login() { Recorder.record("GameCenter.login"); }
    public static void signIn() { Recorder.record("GameCenter.signIn"); }
    public static void signOut() { Recorder.record("GameCenter.signOut"); }
    public static String getUserEmailAddress() { return Recorder.textCall("GameCenter.getUserEmailAddress"); }
    public static String getUserGPAuthToken() { return Recorder.textCall("GameCenter.getUserGPAuthToken"); }
    public static boolean showAchievements() { return Recorder.boolCall("GameCenter.showAchievements"); }
    public static boolean showScores() { return Recorder.boolCall("GameCenter.showScores"); }
    public static void postAchievement(String a0, int a1) { Recorder.record("GameCenter.postAchievement", a0, a1); }
    public static void postScore(String a0, int a1) { Recorder.record("GameCenter.postScore", a0, a1); }
    public static void clearAllAchievements() { Recorder.record("GameCenter.clearAllAchievements"); }
    public static void clearAllScores() { Recorder.record("GameCenter.clearAllScores"); }
    public static boolean isApplicationInstalled(String a0) { return Recorder.boolCall("GameCenter.isApplicationInstalled", a0); }
    public static boolean isSignedIn() { return Recorder.boolCall("GameCenter.isSignedIn"); }
    public static native void cloudDataReceived(int key, String data);
}
