package org.pelmora.engine;

import java.io.File;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;

/**
 * Settings of the desktop Java side. A value comes from the system property
 * pelmora.<key>, else from the command line, else the default. The command line
 * is read once, by one parser, the way the native host reads it: a flag's value
 * follows it as the next argument ("--data-dir DIR") or after '='
 * ("--data-dir=DIR"), for every flag that takes one (VALUE_FLAGS, the host's
 * and these), so that no value is mistaken for a flag nor a flag for a value.
 *   pelmora.library    / --library       libpelmora.so to load (else java.library.path)
 *   pelmora.dataDir    / --data-dir      data folder (analytics.jsonl); default $XDG_DATA_HOME/pelmora
 *   pelmora.gallery    / --gallery       photo folder; default <data dir>/photos when a data
 *                                        folder is given, else ~/Pictures/Pelmora
 *   pelmora.adFill     / --ad-fill       e.g. admob:fail,chartboost:ready (default: every network ready)
 *   pelmora.adDelayMs  / --ad-delay-ms   answer delay of the simulated ad networks (default 500)
 *   pelmora.adPlacement/ --ad-placement  placement tag the simulated networks report (default game_start)
 *   pelmora.opener     / --opener        "none" to only log addresses; --headless implies it
 *   pelmora.storeUrl   / --store-url     address opened by rateApp
 */
public final class PelConfig {
    private PelConfig() {}

    /** Every flag of the command line that takes a value: the host's, then this side's. */
    static final String[] VALUE_FLAGS = {
        "frame", "frames", "shots", "script", "record", "data-dir", "config-server",
        "ad-fill", "ad-delay-ms", "ad-placement", "gallery", "opener", "store-url", "library",
    };

    private static final Map<String, String> values = new HashMap<>();
    private static final Set<String> flags = new HashSet<>();

    public static synchronized void init(String[] commandLine) {
        values.clear();
        flags.clear();
        String[] args = commandLine == null ? new String[0] : commandLine;
        for (int i = 0; i < args.length; ++i) {
            String a = args[i];
            if (a == null || !a.startsWith("--")) continue;
            int eq = a.indexOf('=');
            String flag = (eq < 0 ? a : a.substring(0, eq)).substring(2);
            flags.add(flag);
            if (eq >= 0) {
                values.put(flag, a.substring(eq + 1));
            } else if (takesValue(flag) && i + 1 < args.length) {
                values.put(flag, args[++i]);
            } else if (flag.equals("autoplay") && i + 1 < args.length && args[i + 1].matches("[0-9]+")) {
                ++i;  // its optional round count
            }
        }
    }

    static boolean takesValue(String flag) {
        for (String f : VALUE_FLAGS) if (f.equals(flag)) return true;
        return false;
    }

    public static synchronized boolean hasFlag(String flag) {
        return flags.contains(flag);
    }

    public static synchronized String get(String key, String flag, String fallback) {
        String p = System.getProperty("pelmora." + key);
        if (p != null) return p;
        String v = values.get(flag);
        return v != null ? v : fallback;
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
