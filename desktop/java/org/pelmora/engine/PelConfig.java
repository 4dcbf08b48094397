package org.pelmora.engine;

import java.io.File;

/**
 * Settings of the desktop Java side. A value comes from the system property
 * pelmora.<key>, else from a command-line flag --<flag>=<value>, else the default.
 *   pelmora.library    / --library=      libpelmora.so to load (else java.library.path)
 *   pelmora.dataDir    / --data-dir=     data folder (analytics.jsonl); default $XDG_DATA_HOME/pelmora
 *   pelmora.gallery    / --gallery=      photo folder; default <data dir>/photos when a data
 *                                        folder is given, else ~/Pictures/Pelmora
 *   pelmora.adFill     / --ad-fill=      e.g. admob:fail,chartboost:ready (default: every network ready)
 *   pelmora.adDelayMs  / --ad-delay-ms=  answer delay of the simulated ad networks (default 500)
 *   pelmora.adPlacement/ --ad-placement= placement tag the simulated networks report (default game_start)
 *   pelmora.opener     / --opener=       "none" to only log addresses; --headless implies it
 *   pelmora.storeUrl   / --store-url=    address opened by rateApp
 */
public final class PelConfig {
    private PelConfig() {}

    private static String[] args = new String[0];

    public static synchronized void init(String[] commandLine) {
        args = commandLine == null ? new String[0] : commandLine.clone();
    }

    public static synchronized boolean hasFlag(String flag) {
        for (String a : args) if (a.equals("--" + flag)) return true;
        return false;
    }

    public static synchronized String get(String key, String flag, String fallback) {
        String p = System.getProperty("pelmora." + key);
        if (p != null) return p;
        String prefix = "--" + flag + "=";
        for (String a : args) if (a.startsWith(prefix)) return a.substring(prefix.length());
        return fallback;
    }

    public static long getLong(String key, String flag, long fallback) {
        String v = get(key, flag, null);
        if (v == null) return fallback;
        try {
            return Long.parseLong(v.trim());
        } catch (NumberFormatException e) {
            PelLog.log("ignoring " + key + "=" + v);
            return fallback;
        }
    }

    public static File dataDir() {
        String d = get("dataDir", "data-dir", null);
        if (d != null) return new File(d);
        String xdg = System.getenv("XDG_DATA_HOME");
        if (xdg != null && !xdg.isEmpty()) return new File(xdg, "pelmora");
        return new File(System.getProperty("user.home"), ".local/share/pelmora");
    }

    public static File galleryDir() {
        String g = get("gallery", "gallery", null);
        if (g != null) return new File(g);
        // A data folder given for this run holds its photos too.
        String d = get("dataDir", "data-dir", null);
        if (d != null) return new File(d, "photos");
        return new File(System.getProperty("user.home"), "Pictures/Pelmora");
    }
}
