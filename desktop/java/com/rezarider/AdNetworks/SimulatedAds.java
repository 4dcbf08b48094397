package com.rezarider.AdNetworks;

import java.util.HashMap;
import java.util.HashSet;
import java.util.Locale;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.ThreadFactory;
import java.util.concurrent.TimeUnit;
import org.pelmora.engine.PelActivity;
import org.pelmora.engine.PelConfig;
import org.pelmora.engine.PelLog;

/**
 * A simulated ad SDK standing in for every network on the desktop. A load
 * request answers after a short delay with ready / failed according to the fill
 * profile (pelmora.adFill, e.g. "admob:fail,chartboost:ready"; every network is
 * ready by default; "off" switches every simulated network off: loads fail and
 * nothing is shown). The timer thread only queues the answer; it reaches native
 * code on the game thread through PelActivity.onFrame().
 *
 * A shown ad is the host's full-window ad screen, over the paused game, as an
 * ad SDK's activity is on a phone; without a host (a VM that only loaded the
 * library) it is a message box.
 */
public final class SimulatedAds {
    private SimulatedAds() {}

    public static final int LEADBOLT = 2, INMOBI = 4, HEYZAP = 5, CHARTBOOST = 6, ADMOB = 8, REVMOB = 17;

    private static ScheduledExecutorService timer;
    private static Map<String, Boolean> fill;
    private static final Set<String> loaded = new HashSet<>();

    private static synchronized ScheduledExecutorService timer() {
        if (timer == null) {
            timer = Executors.newSingleThreadScheduledExecutor(new TimerThreads());
        }
        return timer;
    }

    /** Makes the timer and reads the fill profile before the first request needs them. */
    static void warmUp() {
        timer();
        fillProfile();
        // Loaded and linked here, not in the frame that shows the first ad.
        new ShowAd("", "", "").getClass();
    }

    static synchronized void shutdown() {
        if (timer != null) timer.shutdownNow();
        timer = null;
    }

    /** The fill profile: network name (lower case) to ready (true) or fail (false). */
    static synchronized Map<String, Boolean> fillProfile() {
        if (fill == null) fill = parseFill(PelConfig.get("adFill", "ad-fill", ""));
        return fill;
    }

    /** True when the fill profile is "off": no simulated network loads or shows anything. */
    static boolean networksOff() {
        return isOff(PelConfig.get("adFill", "ad-fill", ""));
    }

    static boolean isOff(String profile) {
        return profile != null && profile.trim().equalsIgnoreCase("off");
    }

    static Map<String, Boolean> parseFill(String profile) {
        Map<String, Boolean> m = new HashMap<>();
        for (String part : profile.split(",")) {
            String[] kv = part.trim().split(":");
            if (kv.length != 2) continue;
            String v = kv[1].trim().toLowerCase(Locale.ROOT);
            if (v.equals("fail") || v.equals("ready")) m.put(kv[0].trim().toLowerCase(Locale.ROOT), v.equals("ready"));
            else PelLog.log("ad fill: ignoring " + part);
        }
        return m;
    }

    static boolean fills(String network) {
        if (networksOff()) return false;
        Boolean b = fillProfile().get(network.toLowerCase(Locale.ROOT));
        return b == null || b;
    }

    public static String placement() { return PelConfig.get("adPlacement", "ad-placement", "game_start"); }

    private static long delayMs() { return Math.max(0, PelConfig.getLong("adDelayMs", "ad-delay-ms", 500)); }

    private static void later(Runnable onGameThread) {
        timer().schedule(new ToGameThread(onGameThread), delayMs(), TimeUnit.MILLISECONDS);
    }

    // The load requests are made while the game launches, before its first
    // frame: what they schedule are classes of their own rather than lambdas,
    // whose first linking costs the VM milliseconds at each new call site.

    /** The timer's thread: a daemon, named. */
    private static final class TimerThreads implements ThreadFactory {
        @Override
        public Thread newThread(Runnable r) {
            Thread t = new Thread(r, "pelmora-ads");
            t.setDaemon(true);
            return t;
        }
    }

    /** On the timer thread: queues `job` for the game thread. */
    private static final class ToGameThread implements Runnable {
        private final Runnable job;

        ToGameThread(Runnable job) { this.job = job; }

        @Override
        public void run() { PelActivity.runOnGameThread(job); }
    }

    /** An interstitial's answer, on the game thread. */
    private static final class InterstitialAnswer implements Runnable {
        private final String network, placement;
        private final int id;
        private final boolean ok;

        InterstitialAnswer(String network, int id, String placement, boolean ok) {
            this.network = network;
            this.id = id;
            this.placement = placement;
            this.ok = ok;
        }

        @Override
        public void run() {
            if (ok) {
                synchronized (loaded) { loaded.add(network); }
                PelLog.log(network + " interstitial ready for " + placement);
                AdsHandler.interstitialReady(id, placement);
            } else {
                PelLog.log(network + " interstitial failed to load for " + placement);
                AdsHandler.interstitialFailedToLoad(id, placement);
            }
        }
    }

    /** A banner's answer, on the game thread. */
    private static final class BannerAnswer implements Runnable {
        private final String network;
        private final int id;
        private final boolean ok;

        BannerAnswer(String network, int id, boolean ok) {
            this.network = network;
            this.id = id;
            this.ok = ok;
        }

        @Override
        public void run() {
            PelLog.log(network + " banner " + (ok ? "loaded" : "failed to load"));
            if (ok) AdsHandler.bannerLoaded(id);
            else AdsHandler.bannerFailedToLoad(id);
        }
    }

    /** Loads an interstitial of `network` (id `id`) and reports it for `placement`. */
    public static void requestInterstitial(String network, int id, String placement) {
        PelLog.log("loading " + network + " interstitial for " + placement + (networksOff() ? " (networks off)" : ""));
        later(new InterstitialAnswer(network, id, placement, fills(network)));
    }

    /** Shows the loaded interstitial of `network`, then loads the next one. */
    public static void showInterstitial(String network, int id, boolean reload) {
        boolean had;
        synchronized (loaded) { had = loaded.remove(network); }
        if (networksOff()) {
            PelLog.log("not showing " + network + " interstitial: the simulated networks are off");
            return;
        }
        PelLog.log("showing " + network + " interstitial" + (had ? "" : " (none loaded)"));
        showAd(network, "Interstitial", "showing " + network + " interstitial");
        if (reload && id > 0) requestInterstitial(network, id, placement());
    }

    /** An ad of a network outside the mediation: shown at once. */
    public static void showOther(String network, String what) {
        if (networksOff()) {
            PelLog.log("not showing " + network + " " + what + ": the simulated networks are off");
            return;
        }
        PelLog.log("showing " + network + " " + what);
        showAd(network, capitalised(what), "showing " + network + " " + what);
    }

    static String capitalised(String s) {
        return s == null || s.isEmpty() ? "" : s.substring(0, 1).toUpperCase(Locale.ROOT) + s.substring(1);
    }

    public static void requestBanner(String network, int id) {
        PelLog.log("loading " + network + " banner");
        later(new BannerAnswer(network, id, fills(network)));
    }

    public static void reward() { later(AdsHandler::rewardUser); }

    /** The host's ad screen; false when no host runs (or the library lacks it). */
    private static native boolean nativeShowAd(String network, String what);

    private static void showAd(String network, String what, String message) {
        PelActivity.runOnGameThread(new ShowAd(network, what, message));
    }

    /**
     * A shown ad, on the game thread: the host's ad screen, else a message box.
     * A class of its own, loaded by warmUp(): a lambda here was linked by the
     * VM in the frame of the first ad, which the game paid for in milliseconds.
     */
    private static final class ShowAd implements Runnable {
        private final String network, what, message;

        ShowAd(String network, String what, String message) {
            this.network = network;
            this.what = what;
            this.message = message;
        }

        @Override
        public void run() {
            boolean shown;
            try {
                shown = nativeShowAd(network, what);
            } catch (UnsatisfiedLinkError e) {
                shown = false;
            }
            if (!shown) AdsHandler.showNativeMessageBox(network + " (simulated ad)", message);
        }
    }
}
