package org.pelmora.engine;

/** The Java side's log: one line per call on stderr, next to the engine's. */
public final class PelLog {
    private PelLog() {}

    public static void log(String line) {
        System.err.println("[java] " + line);
    }
}
