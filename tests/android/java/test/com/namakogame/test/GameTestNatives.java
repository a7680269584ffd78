package com.namakogame.test;

/** Test-only native methods of the library for the game test: what is shown, logged and loaded. */
public final class GameTestNatives {
    private GameTestNatives() {}

    /** From now on every log line is kept for takeLog(). */
    public static native void captureLog();
    /** The log lines since the last call, one a line. */
    public static native String takeLog();
    /** The pictures of the visible sprites of the running scene, one a line, in drawing order. */
    public static native String shownPictures();
    /** Loads a picture into the texture cache by name; false when it cannot be loaded. */
    public static native boolean loadPicture(String name);
    /** Plays a sound effect through the game's audio backend; the host's id (0 when not played). */
    public static native int playEffect(String file);
    /** Every operation of the audio backend once; the id of the effect it played. */
    public static native int callEveryAudioOperation();
    public static native float musicVolume();
    public static native void setMusicOn(boolean on);
    /**
     * Reads the resource and plays the effect, times over, inside one native frame; then, still
     * inside it, how many of the byte arrays and strings that crossed are alive after a collection.
     */
    public static native int readAndPlayRepeatedly(String resource, String effect, int times);
}
