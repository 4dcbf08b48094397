package org.pelmora.engine;

/**
 * The engine's renderer: the natives the desktop host implements in
 * libpelmora.so, bound by name when Java loads the library.
 *
 * Native <-> Java frame contract (desktop):
 *   1. PelActivity.main loads the library (System.loadLibrary("pelmora"), or
 *      System.load of -Dpelmora.library). The VM runs JNI_OnLoad, which keeps
 *      the VM for the engine's JNI facility, and binds every Java_... export.
 *   2. nativeSetup(args) gets the full command line (Java-side flags such as
 *      --ad-fill=, --ad-delay-ms=, --gallery=, --data-dir= included; the host
 *      ignores what it does not know), opens the window (or the headless
 *      surface) and returns the frame size {width, height} in pixels.
 *   3. nativeInit(width, height) is the game's renderer-initialisation entry.
 *   4. nativeRun() runs the frame loop on the calling thread - this is the game
 *      thread - until the game quits, then returns the process's exit status
 *      (0, or what a program playing the game with --autoplay reports). Once per frame, after the
 *      frame is drawn, it calls the static PelActivity.onFrame() ("()V", through
 *      onFrameJNI() of the bridge layer). onFrame() runs, on that thread, every
 *      native callback the Java side queued since the last frame (ad answers,
 *      message boxes, sign-in status, screenshot requests). Java timer threads
 *      never call into native code; they only queue.
 *   5. nativeCaptureFrame(path) is called by Java from inside onFrame(), so on
 *      the game thread: capture the last drawn frame and answer true when
 *      there was one; the host writes it as a PNG at `path` (parent folders
 *      exist) on a thread of its own, logs "saved photo <path>" once the file
 *      is on disk (or why it is not), and finishes every such write before
 *      nativeRun() returns.
 *   6. nativeExpectCapture() is called on the game thread while a frame
 *      updates (from a bridge call) when nativeCaptureFrame will follow in
 *      that frame's onFrame(): the host then keeps the frame's pixels as it
 *      presents it instead of drawing the scene a second time.
 */
public final class PelRenderer {
    private PelRenderer() {}

    public static native int[] nativeSetup(String[] args);
    public static native void nativeInit(int width, int height);
    public static native int nativeRun();
    public static native boolean nativeCaptureFrame(String path);
    public static native void nativeExpectCapture();
}
