package org.pelmora.test;

import java.util.Objects;

/** Pass/fail counting and the closing line the JVM test runners share. */
final class Checks {
    private Checks() {}

    private static int passed, failed;

    static void expect(boolean ok, String name, Object detail) {
        if (ok) {
            passed++;
        } else {
            failed++;
            System.out.println("FAIL " + name + ": " + detail);
        }
    }

    static void expectEq(Object expected, Object actual, String name) {
        expect(Objects.equals(expected, actual), name, "expected <" + expected + "> got <" + actual + ">");
    }

    /** Runs the checks; an exception counts as a failure. Prints the closing line and exits. */
    static void run(Runnable checks) {
        try {
            checks.run();
        } catch (Throwable t) {
            failed++;
            System.out.println("FAIL uncaught " + t);
            t.printStackTrace(System.out);
        }
        System.out.println("jvm: " + passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
