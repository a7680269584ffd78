package com.namakogame.app;

import com.namakogame.test.HostRecorder;

/** Test stand-in for the host utility class: every host method records its call and answers from HostRecorder. */
public final class GSUtil {
    private GSUtil() {}

    public static String getVersion() {
        HostRecorder.record("getVersion");
        return HostRecorder.answer(HostRecorder.version);
    }

    public static String getPackageName() {
        HostRecorder.record("getPackageName");
        return HostRecorder.answer(HostRecorder.packageName);
    }

    public static void dispAdFooter(boolean show) { HostRecorder.record("dispAdFooter", show); }

    public static void twitterPostFile(String text, String path) { HostRecorder.record("twitterPostFile", text, path); }

    public static void showMyApp() { HostRecorder.record("showMyApp"); }

    public static void showHomepage() { HostRecorder.record("showHomepage"); }

    public static void showExitAD() { HostRecorder.record("showExitAD"); }

    public static void hideAst() { HostRecorder.record("hideAst"); }

    public static void saveSprite(String path) { HostRecorder.record("saveSprite", path); }

    public static void showRanking() { HostRecorder.record("showRanking"); }

    public static void showTweetBonus() { HostRecorder.record("showTweetBonus"); }

    public static void initAst() { HostRecorder.record("initAst"); }

    public static void showAst() { HostRecorder.record("showAst"); }

    public static void showAdInter() { HostRecorder.record("showAdInter"); }

    public static void hideAdInter() { HostRecorder.record("hideAdInter"); }

    public static void sendRanking(int score) { HostRecorder.record("sendRanking", score); }

    public static void sendRanking(int a, int b) { HostRecorder.record("sendRanking", a, b); }

    public static void showIcon(boolean show) { HostRecorder.record("showIcon", show); }

    public static void showIcon(int number, boolean show) { HostRecorder.record("showIcon", number, show); }

    // Callback into the game.
    public static native void tweetWaitFlg();
}
