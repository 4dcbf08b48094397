package org.pelmora.engine;

import java.io.File;
import java.util.ArrayDeque;

/**
 * The engine's activity on the desktop: the program's entry, the game-thread
 * queue of native callbacks, and "openURL".
 */
public final class PelActivity {
    private PelActivity() {}

    // A plain queue behind its own lock: a ConcurrentLinkedQueue would make the
    // VM set up its VarHandle machinery as this class initialises, before main
    // and the native library's load.
    private static final ArrayDeque<Runnable> gameThreadQueue = new ArrayDeque<>();
    private static boolean warnedUnbound;
    private static boolean engineStarted;

    public static void main(String[] args) {
        PelConfig.init(args);
        // The classes analytics and the simulated ad SDK need load on a side
        // thread while the native library loads and the first frame is made;
        // every call into them is still made where and when it was.
        Thread warm = new Thread(new WarmUp(), "pelmora-warm-up");
        warm.setDaemon(true);
        warm.start();
        String lib = PelConfig.get("library", "library", null);
        if (lib != null) System.load(new File(lib).getAbsolutePath());
        else System.loadLibrary("pelmora");
        int[] size = PelRenderer.nativeSetup(args);
        if (size == null || size.length < 2) {
            PelLog.log("native setup failed; quitting");
            System.exit(1);
        }
        PelRenderer.nativeInit(size[0], size[1]);
        int status = PelRenderer.nativeRun();
        engineStarted = true;  // a loop that drew no frame: nothing starts now
        com.rezarider.AdNetworks.AdsHandler.engineStopped();
        onFrame();  // flush what is left (analytics lines are already written)
        System.exit(status);
    }

    /**
     * The side thread's work. A class of its own rather than a method
     * reference: the first lambda a VM links costs it milliseconds, which would
     * be spent here, before the native library even starts loading.
     */
    private static final class WarmUp implements Runnable {
        @Override
        public void run() { com.rezarider.AdNetworks.AdsHandler.warmUp(); }
    }

    /** Queues a call into native code for the game thread (any thread may call this). */
    public static void runOnGameThread(Runnable r) {
        synchronized (gameThreadQueue) {
            gameThreadQueue.add(r);
        }
    }

    /**
     * Called by the native frame loop once per frame, on the game thread: runs
     * the callbacks queued so far. Callbacks queued meanwhile wait for the next frame.
     */
    public static void onFrame() {
        if (!engineStarted) {
            // After the first frame, as the game starts its own ad networks:
            // the first frame waits for no network.
            engineStarted = true;
            com.rezarider.AdNetworks.AdsHandler.engineStarted();
        }
        Runnable[] queued;
        synchronized (gameThreadQueue) {
            if (gameThreadQueue.isEmpty()) return;
            queued = gameThreadQueue.toArray(new Runnable[0]);
            gameThreadQueue.clear();
        }
        for (Runnable r : queued) {
            try {
                r.run();
            } catch (UnsatisfiedLinkError e) {
                if (!warnedUnbound) PelLog.log("native callback missing from this build: " + e.getMessage());
                warnedUnbound = true;
            } catch (Throwable t) {
                PelLog.log("queued callback failed: " + t);
            }
        }
    }

    /** Opens a web or store address with the desktop's opener, or logs it. */
    public static void openURL(String url) {
        if (url == null || url.isEmpty()) {
            PelLog.log("openURL without an address");
            return;
        }
        Opener.open(url);
    }
}
