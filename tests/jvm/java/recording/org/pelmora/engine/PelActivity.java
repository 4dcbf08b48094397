package org.pelmora.engine;

import org.pelmora.test.Recorder;

/** Recording test double: every call is recorded with its arguments. */
public final class PelActivity {
    public static void openURL(String a0) { Recorder.record("PelActivity.openURL", a0); }
}
