package com.namakogame.app;

/** The native entry points of the game library, as an Android application declares them. */
public final class NamakoNative {
    private NamakoNative() {}

    public static native void init(String resourcePath, String writablePath, String language);
    public static native void surfaceChanged(int width, int height);
    /** One frame; false once the game has ended. */
    public static native boolean renderFrame();
    public static native void touchBegan(int id, float x, float y);
    public static native void touchMoved(int id, float x, float y);
    public static native void touchEnded(int id, float x, float y);
    public static native void touchCancelled(int id, float x, float y);
    public static native void backKey();
    public static native void pause();
    public static native void resume();
}
