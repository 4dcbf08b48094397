package com.rezarider.AdNetworks;

import java.io.File;
import java.io.FileWriter;
import java.io.IOException;
import java.io.OutputStream;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.Date;
import java.util.TimeZone;
import org.pelmora.engine.PelActivity;
import org.pelmora.engine.PelConfig;
import org.pelmora.engine.PelLog;
import org.pelmora.engine.PelRenderer;

/** Analytics log, gallery photos and the network check of the desktop. */
final class DesktopServices {
    private DesktopServices() {}

    // ------------------------------------------------------------ analytics

    static String json(String s) {
        if (s == null) return "null";
        StringBuilder b = new StringBuilder("\"");
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            switch (c) {
                case '"': b.append("\\\""); break;
                case '\\': b.append("\\\\"); break;
                case '\n': b.append("\\n"); break;
                case '\r': b.append("\\r"); break;
                case '\t': b.append("\\t"); break;
                default:
                    if (c < 0x20) b.append(String.format("\\u%04x", (int) c));
                    else b.append(c);
            }
        }
        return b.append('"').toString();
    }

    static String analyticsLine(String time, String kind, String category, String action, String label) {
        return "{\"time\":" + json(time) + ",\"kind\":" + json(kind) + ",\"category\":" + json(category)
            + ",\"action\":" + json(action) + ",\"label\":" + json(label) + "}";
    }

    /**
     * Loads the classes an analytics line uses (time, JSON, file writing)
     * without writing one, and what a photo's name and folder use (the local
     * time zone's rules, paths), so that the photo's frame finds them loaded.
     */
    static void warmUp() {
        String line = analyticsLine(utcTime(System.currentTimeMillis()), "warm-up", null, null, null);
        new File(PelConfig.galleryDir(), galleryFileName("warm-up", new Date())).toPath();
        new Capture(PelConfig.galleryDir(), PelConfig.galleryDir());
        Files.isDirectory(PelConfig.dataDir().toPath());
        try (Writer w = new OutputStreamWriter(OutputStream.nullOutputStream(), StandardCharsets.UTF_8)) {
            w.write(line);
        } catch (IOException e) {
            PelLog.log("analytics: warm-up: " + e.getMessage());
        }
    }

    /** Appends one JSON line to <data dir>/analytics.jsonl. */
    static synchronized void analytics(String kind, String category, String action, String label) {
        File dir = PelConfig.dataDir();
        File file = new File(dir, "analytics.jsonl");
        try {
            Files.createDirectories(dir.toPath());
            try (Writer w = new FileWriter(file, StandardCharsets.UTF_8, true)) {
                w.write(analyticsLine(utcTime(System.currentTimeMillis()), kind, category, action, label));
                w.write('\n');
            }
        } catch (IOException e) {
            PelLog.log("analytics: cannot write " + file + ": " + e.getMessage());
        }
    }

    // ------------------------------------------------------------ gallery

    /**
     * {@code <name>-yyyyMMdd-HHmmss-SSS.png} in local time. Built by hand: the
     * photo is asked for on the game thread, and a first SimpleDateFormat
     * (locale data, calendars, patterns) costs that frame tens of milliseconds.
     */
    static String galleryFileName(String name, Date when) {
        StringBuilder b = new StringBuilder(40);
        if (name == null || name.isEmpty()) b.append("pelmora");
        else for (int i = 0; i < name.length(); i++) {
            char c = name.charAt(i);
            b.append(c == '/' || c == '\\' || c == '\0' ? '_' : c);
        }
        long utc = when.getTime();
        long local = utc + TimeZone.getDefault().getOffset(utc);
        long ms = Math.floorMod(local, 86_400_000L);
        b.append('-');
        date(b, Math.floorDiv(local, 86_400_000L), "");
        b.append('-');
        digits(b, ms / 3_600_000, 2);
        digits(b, ms / 60_000 % 60, 2);
        digits(b, ms / 1000 % 60, 2);
        b.append('-');
        digits(b, ms % 1000, 3);
        return b.append(".png").toString();
    }

    /**
     * The moment `utc` (ms since 1970) as ISO-8601 in UTC to the millisecond,
     * "2026-05-01T09:30:00.250Z". Written out by hand: java.time's formatter
     * costs the first analytics line, sent while the game launches, tens of
     * milliseconds of class loading and linking.
     */
    static String utcTime(long utc) {
        StringBuilder b = new StringBuilder(24);
        long ms = Math.floorMod(utc, 86_400_000L);
        date(b, Math.floorDiv(utc, 86_400_000L), "-");
        b.append('T');
        digits(b, ms / 3_600_000, 2);
        b.append(':');
        digits(b, ms / 60_000 % 60, 2);
        b.append(':');
        digits(b, ms / 1000 % 60, 2);
        b.append('.');
        digits(b, ms % 1000, 3);
        return b.append('Z').toString();
    }

    /** Appends the date `day` days after 1970-01-01, year, month and day joined by `sep`. */
    private static void date(StringBuilder b, long day, String sep) {
        // To a proleptic Gregorian date, in eras of 400 years.
        long z = day + 719_468;
        long era = Math.floorDiv(z, 146_097);
        long doe = z - era * 146_097;
        long yoe = (doe - doe / 1460 + doe / 36_524 - doe / 146_096) / 365;
        long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        long mp = (5 * doy + 2) / 153;
        long dd = doy - (153 * mp + 2) / 5 + 1;
        long mm = mp < 10 ? mp + 3 : mp - 9;
        long yyyy = yoe + era * 400 + (mm <= 2 ? 1 : 0);
        digits(b, yyyy, 4);
        b.append(sep);
        digits(b, mm, 2);
        b.append(sep);
        digits(b, dd, 2);
    }

    private static void digits(StringBuilder b, long value, int width) {
        String s = Long.toString(value);
        for (int i = s.length(); i < width; i++) b.append('0');
        b.append(s);
    }

    /** Asks the engine, on the game thread, to store the current frame as a PNG. */
    static void saveScreenshot(String name) {
        File dir = PelConfig.galleryDir();
        File file = new File(dir, galleryFileName(name, new Date()));
        try {
            PelRenderer.nativeExpectCapture();  // the bridge calls this on the game thread, within the frame
        } catch (UnsatisfiedLinkError e) {
            // a library without the host: the capture draws the frame again
        }
        PelActivity.runOnGameThread(new Capture(dir, file));
    }

    /**
     * The capture queued for the frame's callbacks. A class of its own, not
     * a lambda: the first lambda of a call site is linked when it is first
     * made, which would cost the photo's frame milliseconds.
     */
    private static final class Capture implements Runnable {
        private final File dir;
        private final File file;

        Capture(File dir, File file) {
            this.dir = dir;
            this.file = file;
        }

        @Override
        public void run() {
            try {
                Files.createDirectories(dir.toPath());
            } catch (IOException e) {
                PelLog.log("gallery: cannot create " + dir + ": " + e.getMessage());
                return;
            }
            // The engine writes the file off the game thread and logs "saved photo" once it is on disk.
            if (!PelRenderer.nativeCaptureFrame(file.getPath()))
                PelLog.log("photo not saved: the engine could not capture " + file);
        }
    }

    // ------------------------------------------------------------ network

    /** True when /proc/net/route lists a route that is up on a non-loopback interface. */
    static boolean hasNetworkRoute(String routeTable) {
        if (routeTable == null) return false;
        String[] lines = routeTable.split("\n");
        for (int i = 1; i < lines.length; i++) {
            String[] f = lines[i].trim().split("\\s+");
            if (f.length < 4 || f[0].equals("lo")) continue;
            try {
                if ((Integer.parseInt(f[3], 16) & 0x1) != 0) return true;  // RTF_UP
            } catch (NumberFormatException e) {
                // not a route line
            }
        }
        return false;
    }

    static int networkStatus() {
        try {
            String table = new String(Files.readAllBytes(Paths.get("/proc/net/route")), StandardCharsets.UTF_8);
            return hasNetworkRoute(table) ? 2 : 0;
        } catch (IOException e) {
            return 0;
        }
    }
}
