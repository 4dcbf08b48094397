package org.pelmora.test;

/** Natives of the test library (tests/jvm/native). */
final class Native {
    private Native() {}

    /** Runs a bridge operation by name; "" for void, "true"/"false", a number or a text. */
    static native String callBridge(String op, String[] texts, long[] numbers);
    static native String callBridgeOnNewThread(String op, String[] texts, long[] numbers);
    /** "class|method|signature|found" (or missing) per lookup since the last take. */
    static native String[] takeLookups();
    static native boolean lookup(String classPath, String method, String signature);
    static native int logCount(String needle);
    static native void clearLog();
    /** "title|message" per box shown since the last take. */
    static native String[] takeMessageBoxes();
    static native void setGameServicesDisabled(boolean on);
    static native boolean vmStored();
    static native int callOnLoad();
    static native boolean lookupWithPendingException();
    static native byte[] utf8Of(String s);
    static native String stringOfUtf8(byte[] bytes);
    /** QuiboAdServiceX::getNetworkName of a network id. */
    static native String networkName(int id);
}
