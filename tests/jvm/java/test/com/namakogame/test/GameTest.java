package com.namakogame.test;

import com.namakogame.app.NamakoAssets;
import com.namakogame.app.NamakoNative;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;
import java.util.zip.ZipFile;

/**
 * Starts the real game through the native entry points in this JVM, which plays the host
 * application: every resource comes from a package (a zip of the asset pack, no resource
 * folder), music and effects go to the host's audio class. Arguments: library path, the zip,
 * a fresh writable folder.
 */
public final class GameTest {
    private GameTest() {}

    static final int FRAMES_PER_SECOND = 60;

    public static void main(String[] args) throws IOException {
        System.load(args[0]);
        String zip = args[1];
        Path writable = Path.of(args[2]);
        NamakoAssets.open(zip);
        HostRecorder.packageName = "com.namakogame.app";
        // The prologue has been seen: the splash leads to the title.
        Files.writeString(writable.resolve("com.namakogame.app.GameData.svd"),
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                              + "<key>OpeningFlgKey</key><string>1</string></dict></plist>\n",
                          StandardCharsets.UTF_8);
        GameTestNatives.captureLog();
        NamakoNative.init("", writable.toString(), "ja");
        NamakoNative.surfaceChanged(640, 960);

        Check.group("the splash, from the package", GameTest::splash);
        Check.group("the title, with its music", GameTest::title);
        Check.group("a picture loads through the host's asset class", () -> pictureFromThePackage(zip));
        Check.group("pause and resume reach the host's players", GameTest::pauseAndResume);
        Check.group("every audio operation reaches the host's audio class", GameTest::everyAudioOperation);
        Check.group("a missing asset and throwing host methods", GameTest::missingAndThrowing);
        Check.group("no local reference leaks", GameTest::noLocalReferenceLeaks);
        Check.exit();
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) Check.isTrue(NamakoNative.renderFrame(), "frame " + i + " runs");
    }

    static List<String> shown() { return List.of(GameTestNatives.shownPictures().split("\n")); }

    static void splash() {
        frames(FRAMES_PER_SECOND);
        Check.isTrue(shown().contains("Splash.png"), "the splash picture is shown (" + shown() + ")");
        List<String> read = NamakoAssets.takeRead();
        Check.isTrue(read.contains("Splash.png"), "read from the package (" + read + ")");
        Check.isTrue(read.contains("UI_UISheet.plist"), "the shared sprite sheet too (" + read + ")");
        Check.isTrue(read.contains("Title_4.png"), "and the title's picture, ahead (" + read + ")");
        List<String> calls = HostRecorder.takeCalls();
        Check.isTrue(calls.containsAll(List.of("preloadEffect(Sound_Tap.ogg)", "preloadEffect(Sound_Next.ogg)")),
                     "the effects are preloaded by the host (" + calls + ")");
    }

    static void title() {
        frames(4 * FRAMES_PER_SECOND);
        Check.isTrue(shown().contains("Title_4.png"), "the title picture is shown (" + shown() + ")");
        List<String> calls = HostRecorder.takeCalls();
        int preload = calls.indexOf("preloadBackgroundMusic(BGMTitle.ogg)");
        int play = calls.indexOf("playBackgroundMusic(BGMTitle.ogg, true)");
        Check.isTrue(preload >= 0 && play > preload, "the title music is preloaded, then played in a loop (" + calls + ")");
        String log = GameTestNatives.takeLog();
        Check.isTrue(!log.contains("not found") && !log.contains("cannot"), "nothing failed to load: <" + log + ">");
    }

    static void pictureFromThePackage(String zipPath) {
        NamakoAssets.takeRead();
        Check.isTrue(GameTestNatives.loadPicture("GameBack110.png"), "a picture loads by its plain name");
        List<String> read = NamakoAssets.takeRead();
        Check.equal(List.of("GameBack110.png"), read, "through the host's asset class");
        try (ZipFile zip = new ZipFile(zipPath)) {
            Check.isTrue(zip.getEntry("GameBack110.png") != null, "an entry of the package");
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    static void everyAudioOperation() {
        HostRecorder.takeCalls();
        int id = GameTestNatives.callEveryAudioOperation();
        Check.isTrue(id > 0, "the host's id of the effect (" + id + ")");
        Check.equal(List.of("preloadBackgroundMusic(BGMRoom.ogg)", "playBackgroundMusic(BGMRoom.ogg, false)",
                            "setBackgroundMusicVolume(0.25)", "pauseBackgroundMusic()", "resumeBackgroundMusic()",
                            "isBackgroundMusicPlaying()", "stopBackgroundMusic(true)", "preloadEffect(Sound_Next.ogg)",
                            "playEffect(Sound_Next.ogg, true)", "stopEffect(" + id + ")", "stopAllEffects()",
                            "unloadEffect(Sound_Next.ogg)"),
                    HostRecorder.takeCalls(), "each operation, with its arguments");
        HostRecorder.takeCalls();
        Check.equal(0.25f, GameTestNatives.musicVolume(), "the volume is kept by the game");
        Check.equal(List.of(), HostRecorder.takeCalls(), "reading it does not ask the host");
    }

    static void pauseAndResume() {
        HostRecorder.takeCalls();
        NamakoNative.pause();
        NamakoNative.resume();
        List<String> calls = HostRecorder.takeCalls();
        Check.equal(List.of("pauseBackgroundMusic()", "pauseAll()", "resumeBackgroundMusic()", "resumeAll(true)"),
                    withoutOtherHostCalls(calls), "the game pauses its music, the host pauses everything, both resume");

        // With the music off the game leaves it paused, and so does the host's resume.
        GameTestNatives.setMusicOn(false);
        HostRecorder.takeCalls();
        NamakoNative.pause();
        NamakoNative.resume();
        calls = withoutOtherHostCalls(HostRecorder.takeCalls());
        Check.equal(List.of("pauseBackgroundMusic()", "pauseAll()", "resumeAll(false)"),
                    calls, "music the game paused stays paused across the resume");
        GameTestNatives.setMusicOn(true);
        frames(1);
    }

    static final Set<String> AUDIO_COMMANDS = Set.of(
        "pauseBackgroundMusic", "resumeBackgroundMusic", "playBackgroundMusic", "stopBackgroundMusic", "pauseAll",
        "resumeAll");

    /** The music and lifecycle commands only (the lifecycle also asks for banners and reminders). */
    static List<String> withoutOtherHostCalls(List<String> calls) {
        List<String> audio = new ArrayList<>();
        for (String call : calls)
            if (AUDIO_COMMANDS.contains(call.substring(0, call.indexOf('(')))) audio.add(call);
        return audio;
    }

    static void missingAndThrowing() {
        GameTestNatives.takeLog();
        Check.isTrue(!GameTestNatives.loadPicture("NotInThePackage.png"), "a picture the package lacks does not load");
        Check.contains(GameTestNatives.takeLog(), "'NotInThePackage.png' not found", "it is logged as a missing file");

        HostRecorder.takeCalls();
        for (int i = 0; i < 3; ++i) Check.equal(0, GameTestNatives.playEffect("Missing.ogg"), "a missing sound plays nothing");
        Check.equal(List.of(), HostRecorder.takeCalls(), "it never reaches the host");
        String log = GameTestNatives.takeLog();
        Check.equal(1, log.split("Missing.ogg", -1).length - 1, "one log line for the file: <" + log + ">");

        HostRecorder.throwingMethod = "playEffect";
        Check.equal(0, GameTestNatives.playEffect("Sound_Tap.ogg"), "a throwing host method plays nothing");
        Check.contains(GameTestNatives.takeLog(), "playEffect threw java.lang.IllegalStateException",
                       "the exception is logged");
        HostRecorder.throwingMethod = "GameBack210.png";
        GameTestNatives.takeLog();
        Check.isTrue(!GameTestNatives.loadPicture("GameBack210.png"), "an asset whose reading throws does not load");
        Check.contains(GameTestNatives.takeLog(), "readAsset threw java.io.IOException", "that is logged too");
        HostRecorder.throwingMethod = null;
        Check.isTrue(GameTestNatives.playEffect("Sound_Tap.ogg") > 0, "the same method answers again");
        frames(FRAMES_PER_SECOND);
        Check.isTrue(shown().contains("Title_4.png"), "the game goes on");
    }

    static void noLocalReferenceLeaks() {
        final int times = 3000;
        HostRecorder.startTracking();
        NamakoAssets.startTracking();
        int live = GameTestNatives.readAndPlayRepeatedly("Splash.png", "Sound_Tap.ogg", times);
        int arrays = NamakoAssets.stopTracking();
        int strings = HostRecorder.trackedCount();
        long calls = HostRecorder.callCount();
        HostRecorder.stopTracking();
        Check.equal(times, arrays, "every read crossed as a byte array");
        Check.equal(2L * times, calls, "every play and stop reached the host");
        Check.isTrue(strings >= times, "the strings that crossed are watched (" + strings + ")");
        Check.isTrue(live >= 0 && live < 100, "no array or string is held by a local reference after " + times
                                                    + " rounds (" + live + " alive)");
    }
}
