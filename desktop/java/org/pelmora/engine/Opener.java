package org.pelmora.engine;

import java.io.File;

/** Opens addresses with xdg-open when the desktop has it; otherwise logs them. */
public final class Opener {
    private Opener() {}

    static File findOpener() {
        String path = System.getenv("PATH");
        if (path == null) return null;
        for (String dir : path.split(File.pathSeparator)) {
            if (dir.isEmpty()) continue;
            File f = new File(dir, "xdg-open");
            if (f.isFile() && f.canExecute()) return f;
        }
        return null;
    }

    public static void open(String address) {
        boolean disabled = "none".equals(PelConfig.get("opener", "opener", null)) || PelConfig.hasFlag("headless");
        File opener = disabled ? null : findOpener();
        if (opener == null) {
            PelLog.log("open " + address);
            return;
        }
        try {
            // The address is one argument of its own: no shell ever sees it.
            new ProcessBuilder(opener.getPath(), address)
                .redirectOutput(ProcessBuilder.Redirect.DISCARD)
                .redirectError(ProcessBuilder.Redirect.DISCARD)
                .start();
            PelLog.log("opening " + address);
        } catch (Exception e) {
            PelLog.log("open " + address + " (opener failed: " + e.getMessage() + ")");
        }
    }
}
