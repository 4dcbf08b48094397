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
import java.text.SimpleDateFormat;
import java.time.Instant;
import java.util.Date;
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

    /** Loads the classes an analytics line uses (time, JSON, file writing) without writing one. */
    static void warmUp() {
        String line = analyticsLine(Instant.now().toString(), "warm-up", null, null, null);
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
                w.write(analyticsLine(Instant.now().toString(), kind, category, action, label));
                w.write('\n');
            }
        } catch (IOException e) {
            PelLog.log("analytics: cannot write " + file + ": " + e.getMessage());
        }
    }

    // ------------------------------------------------------------ gallery

    static String galleryFileName(String name, Date when) {
        String base = (name == null || name.isEmpty()) ? "pelmora" : name.replaceAll("[/\\\\\\x00]", "_");
        return base + "-" + new SimpleDateFormat("yyyyMMdd-HHmmss-SSS").format(when) + ".png";
    }

    /** Asks the engine, on the game thread, to store the current frame as a PNG. */
    static void saveScreenshot(String name) {
        File dir = PelConfig.galleryDir();
        File file = new File(dir, galleryFileName(name, new Date()));
        PelActivity.runOnGameThread(() -> {
            try {
                Files.createDirectories(dir.toPath());
            } catch (IOException e) {
                PelLog.log("gallery: cannot create " + dir + ": " + e.getMessage());
                return;
            }
            // The engine writes the file off the game thread and logs "saved photo" once it is on disk.
            if (!PelRenderer.nativeCaptureFrame(file.getPath()))
                PelLog.log("photo not saved: the engine could not capture " + file);
        });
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
