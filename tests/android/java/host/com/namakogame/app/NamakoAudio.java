package com.namakogame.app;

import com.namakogame.test.HostRecorder;

/** Test stand-in for the host audio class: records every call; keeps the music's playing state as a player would. */
public final class NamakoAudio {
    private NamakoAudio() {}

    private static boolean musicPlaying;
    private static int nextEffectId = 1;

    public static void preloadBackgroundMusic(String file) { HostRecorder.record("preloadBackgroundMusic", file); }

    public static void playBackgroundMusic(String file, boolean loop) {
        HostRecorder.record("playBackgroundMusic", file, loop);
        musicPlaying = true;
    }

    public static void stopBackgroundMusic(boolean releaseData) {
        HostRecorder.record("stopBackgroundMusic", releaseData);
        musicPlaying = false;
    }

    public static void pauseBackgroundMusic() {
        HostRecorder.record("pauseBackgroundMusic");
        musicPlaying = false;
    }

    public static void resumeBackgroundMusic() {
        HostRecorder.record("resumeBackgroundMusic");
        musicPlaying = true;
    }

    public static boolean isBackgroundMusicPlaying() {
        HostRecorder.record("isBackgroundMusicPlaying");
        return musicPlaying;
    }

    public static void setBackgroundMusicVolume(float volume) { HostRecorder.record("setBackgroundMusicVolume", volume); }

    public static void preloadEffect(String file) { HostRecorder.record("preloadEffect", file); }

    public static int playEffect(String file, boolean loop) {
        HostRecorder.record("playEffect", file, loop);
        return nextEffectId++;
    }

    public static void stopEffect(int id) { HostRecorder.record("stopEffect", id); }

    public static void stopAllEffects() { HostRecorder.record("stopAllEffects"); }

    public static void unloadEffect(String file) { HostRecorder.record("unloadEffect", file); }

    public static void pauseAll() { HostRecorder.record("pauseAll"); }

    public static void resumeAll(boolean resumeMusic) { HostRecorder.record("resumeAll", resumeMusic); }
}
