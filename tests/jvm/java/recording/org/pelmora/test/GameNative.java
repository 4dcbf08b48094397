package org.pelmora.test;

/** Natives that play the real game in the test library (tests/jvm/native/GameJvmNatives.cpp). */
final class GameNative {
    private GameNative() {}

    /** A fresh data folder and a drawing surface of the given size, as the host makes them. */
    static native void prepare(String dataDir, int width, int height);
    /** Runs frames of 1/60 s. */
    static native void step(int frames);
    /** Taps a named button of the main menu: "play", "appofday", "feedback", "parents". */
    static native void tapMainMenu(String button);
    /** Answers the parental gate on screen, rightly or not; false when none is open. */
    static native boolean answerGate(boolean right);
    /** Replaces the running scene with a step's scene ("cloth"), as its entry does. */
    static native void openScene(String which);
    /** The class name of the running scene's main layer. */
    static native String runningLayer();
}
