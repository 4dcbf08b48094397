package org.pelmora.test;

/** Natives that drive the ad service (tests/jvm/native/AdServiceJvmNatives.cpp). */
final class AdNative {
    private AdNative() {}

    /** The ad calls of the game's start-up sequence. */
    static native void startUp();
    static native void showInterstitial(String placement);
    static native int[] readyList(String placement);
    static native int cursor(String placement);
    static native int bannerIndex();
}
