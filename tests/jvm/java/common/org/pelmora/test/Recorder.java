package org.pelmora.test;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * What the test doubles saw, and what they answer. A call is recorded as
 * Class.method(args) with texts quoted, longs suffixed with L and null as null,
 * so a check also sees the Java type each number arrived as.
 */
public final class Recorder {
    private Recorder() {}

    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, Object> answers = new HashMap<>();
    private static final Set<String> throwing = new HashSet<>();

    public static synchronized void reset() {
        calls.clear();
        answers.clear();
        throwing.clear();
    }

    public static synchronized List<String> takeCalls() {
        List<String> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }

    /** The answer the double named `call` ("GameCenter.isSignedIn") gives. */
    public static synchronized void answer(String call, Object value) { answers.put(call, value); }

    /** Makes the double named `call` throw after recording. */
    public static synchronized void throwOn(String call) { throwing.add(call); }

    public static void record(String call, Object... args) {
        StringBuilder sb = new StringBuilder(call).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) sb.append(',');
            Object a = args[i];
            if (a == null) sb.append("null");
            else if (a instanceof String) sb.append('"').append(a).append('"');
            else if (a instanceof Long) sb.append(a).append('L');
            else sb.append(a);
        }
        sb.append(')');
        boolean fail;
        synchronized (Recorder.class) {
            calls.add(sb.toString());
            fail = throwing.contains(call);
        }
        if (fail) throw new IllegalStateException("scripted failure of " + call);
    }

    private static synchronized Object answerOf(String call) { return answers.get(call); }

    public static boolean boolCall(String call, Object... args) {
        record(call, args);
        Object a = answerOf(call);
        return a instanceof Boolean && (Boolean) a;
    }

    public static int intCall(String call, Object... args) {
        record(call, args);
        Object a = answerOf(call);
        return a instanceof Integer ? (Integer) a : 0;
    }

    public static String textCall(String call, Object... args) {
        record(call, args);
        Object a = answerOf(call);
        return a instanceof String ? (String) a : null;
    }
}
