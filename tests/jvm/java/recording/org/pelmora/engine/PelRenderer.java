package org.pelmora.engine;

/** The engine renderer's natives, as the app's Java side declares them. */
public final class PelRenderer {
    private PelRenderer() {}

    public static native void nativeInit(int width, int height);
}
