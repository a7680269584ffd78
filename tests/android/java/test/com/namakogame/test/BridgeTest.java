package com.namakogame.test;

import com.namakogame.app.GSUtil;
import com.namakogame.app.NamakoActivity;
import com.namakogame.app.NamakoNative;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * Loads the game library into this JVM, which plays the host application, and checks the bridge
 * both ways. Arguments: library path, "full" or "partial" (the host utility class of the class
 * path lacks most methods), resource folder, fresh writable folder.
 */
public final class BridgeTest {
    private BridgeTest() {}

    /** Japanese, Chinese and a four-byte character: the same text as the native test table's. */
    static final String TEXT = "なまこ 海参 🐟";
    static final String PATH = "/data/写真🐟.jpg";

    public static void main(String[] args) {
        System.load(args[0]);
        String mode = args[1];
        BridgeTestNatives.useRecordingApplication();
        NamakoNative.init(args[2], args[3], "zh");
        NamakoNative.surfaceChanged(640, 960);
        if (mode.equals("partial")) {
            Check.group("a host class without methods: those calls are skipped", BridgeTest::missingMethodsAreSkipped);
        } else {
            Check.group("launch", BridgeTest::launch);
            Check.group("every host call reaches its Java method", BridgeTest::everyHostCallArrives);
            Check.group("host answers", BridgeTest::hostAnswers);
            Check.group("strings from Java", BridgeTest::stringsFromJava);
            Check.group("method lookup", BridgeTest::methodLookup);
            Check.group("a host call from a native thread", BridgeTest::hostCallFromANativeThread);
            Check.group("a throwing host method", BridgeTest::throwingHostMethod);
            Check.group("callbacks change the game", BridgeTest::callbacksChangeTheGame);
            Check.group("callbacks from a background thread", BridgeTest::callbacksFromABackgroundThread);
            Check.group("touches, back key and lifecycle", BridgeTest::inputAndLifecycle);
            Check.group("no local reference leaks", BridgeTest::noLocalReferenceLeaks);
            Check.group("exitGame ends the game", BridgeTest::exitGameEndsTheGame);
        }
        Check.exit();
    }

    /** What the host records for each call of the native table, in table order. */
    static Map<String, List<String>> expectedCalls() {
        Map<String, List<String>> calls = new LinkedHashMap<>();
        String[] plain = {
            "isAmazon", "isMovieAdPrepared", "movieAdPlay", "showAdPop", "showReview", "restoreItem", "showAdWall",
            "hideAdWall", "getVersion", "getPackageName", "showMyApp", "showHomepage", "showExitAD", "hideAst",
            "showRanking", "showTweetBonus", "initAst", "showAst", "showAdInter", "hideAdInter"};
        for (String name : plain) calls.put(name, List.of(name + "()"));
        calls.put("showNotification", List.of("showNotification(" + TEXT + ", 129600, 2, 0)"));
        calls.put("cancelNotification", List.of("cancelNotification(4)"));
        calls.put("sendGAIView", List.of("sendGAIView(" + TEXT + ")"));
        calls.put("sendGAIEvent", List.of("sendGAIEvent(" + TEXT + "|c, " + TEXT + "|a, " + TEXT + "|l)"));
        calls.put("purchaseForItemId", List.of("purchaseForItemId(" + TEXT + ")"));
        calls.put("requestItemList", List.of("requestItemList(" + TEXT + "," + TEXT + ")"));
        calls.put("dispAdFooter(true)", List.of("dispAdFooter(true)"));
        calls.put("dispAdFooter(false)", List.of("dispAdFooter(false)"));
        calls.put("twitterPostFile", List.of("twitterPostFile(" + TEXT + ", " + PATH + ")"));
        calls.put("linePostFile", List.of("twitterPostFile(, " + PATH + ")"));
        calls.put("facebookPostFile", List.of("twitterPostFile(" + TEXT + ", " + PATH + ")"));
        calls.put("saveSprite", List.of("saveSprite(" + PATH + ")"));
        calls.put("sendRanking(score)", List.of("sendRanking(1234)"));
        calls.put("sendRanking(a, b)", List.of("sendRanking(-5, 70000)"));
        calls.put("showIcon(show)", List.of("showIcon(true)"));
        calls.put("showIcon(number, show)", List.of("showIcon(3, false)"));
        String[] withoutHostMethod = {
            "isiPad", "isLobiSupport", "showMovie", "movieRecStart", "movieRecStop", "movieRecPause",
            "movieRecResume", "sendMovie", "twitterPost"};
        for (String name : withoutHostMethod) calls.put(name, List.of());
        return calls;
    }

    static String call(String label) { return new String(BridgeTestNatives.callHost(label), StandardCharsets.UTF_8); }

    static String takePurchases() {
        return new String(BridgeTestNatives.takePurchaseRecords(), StandardCharsets.UTF_8);
    }

    static void launch() {
        Check.equal("Chinese", BridgeTestNatives.applicationLanguage(), "device language from init");
        Check.equal("launch\n", BridgeTestNatives.takeApplicationEvents(), "the application was launched once");
    }

    static void everyHostCallArrives() {
        Map<String, List<String>> expected = expectedCalls();
        Check.equal(expected.size(), BridgeTestNatives.hostCallCount(), "every call of the native table is expected");
        HostRecorder.takeCalls();
        for (Map.Entry<String, List<String>> entry : expected.entrySet()) {
            call(entry.getKey());
            Check.equal(entry.getValue(), HostRecorder.takeCalls(), entry.getKey());
            Check.equal("", BridgeTestNatives.lastLog(), entry.getKey() + " logs nothing");
        }
    }

    static void hostAnswers() {
        HostRecorder.amazon = true;
        HostRecorder.movieAdPrepared = false;
        Check.equal("true", call("isAmazon"), "isAmazon true");
        Check.equal("false", call("isMovieAdPrepared"), "isMovieAdPrepared false");
        HostRecorder.amazon = false;
        HostRecorder.movieAdPrepared = true;
        Check.equal("false", call("isAmazon"), "isAmazon false");
        Check.equal("true", call("isMovieAdPrepared"), "isMovieAdPrepared true");

        HostRecorder.version = "2.0.1 版本🐟";
        HostRecorder.packageName = "com.例え.なまこ";
        Check.equal("2.0.1 版本🐟", call("getVersion"), "getVersion");
        Check.equal("com.例え.なまこ", call("getPackageName"), "getPackageName");
        HostRecorder.version = "";
        Check.equal("", call("getVersion"), "an empty version");
        HostRecorder.version = null;
        Check.equal("", call("getVersion"), "a null version reads as empty");
        Check.equal("", BridgeTestNatives.lastLog(), "a null answer is no error");
        HostRecorder.version = "";
        HostRecorder.packageName = "com.namakogame.app";
        HostRecorder.takeCalls();
    }

    static void stringsFromJava() {
        Check.isTrue(Arrays.equals(TEXT.getBytes(StandardCharsets.UTF_8), BridgeTestNatives.utf8Of(TEXT)),
                     "Japanese, Chinese and four-byte characters become standard UTF-8");
        Check.isTrue(Arrays.equals(new byte[] {(byte) 0xEF, (byte) 0xBF, (byte) 0xBD, 'x'},
                                   BridgeTestNatives.utf8Of("\uD83Dx")),
                     "an unpaired surrogate becomes U+FFFD");
        Check.isTrue(Arrays.equals(new byte[] {'a', 0, 'b'}, BridgeTestNatives.utf8Of("a\0b")),
                     "U+0000 stays one zero byte");
        Check.equal(0, BridgeTestNatives.utf8Of("").length, "the empty string");
    }

    static void methodLookup() {
        Check.isTrue(BridgeTestNatives.findStaticMethod("com/namakogame/app/GSUtil", "getVersion", "()Ljava/lang/String;"),
                     "an existing method is found");
        Check.isTrue(!BridgeTestNatives.findStaticMethod("com/namakogame/app/Missing", "getVersion", "()Ljava/lang/String;"),
                     "a missing class is not found");
        Check.equal("", BridgeTestNatives.lastLog(), "a missing class is skipped silently");
        Check.isTrue(!BridgeTestNatives.findStaticMethod("com/namakogame/app/GSUtil", "getVersion", "()I"),
                     "a method with another signature is not found");
        Check.equal("", BridgeTestNatives.lastLog(), "a missing method is skipped silently");
        Check.isTrue(!BridgeTestNatives.findStaticMethod("com/namakogame/test/BrokenHost", "setting", "()I"),
                     "a class that cannot be initialised is not used");
        Check.contains(BridgeTestNatives.lastLog(), "broken host set-up", "and its failure is logged");
    }

    static void hostCallFromANativeThread() {
        int threadsBefore = Thread.activeCount();
        HostRecorder.version = "3.0 🐟";
        HostRecorder.takeCalls();
        Check.equal("3.0 🐟", new String(BridgeTestNatives.callHostOnNativeThread("getVersion"), StandardCharsets.UTF_8),
                    "the thread is attached for the call");
        Check.equal(List.of("getVersion()"), HostRecorder.takeCalls(), "the host was called once");
        Check.equal(threadsBefore, Thread.activeCount(), "the thread was detached when it ended");
        HostRecorder.version = "";
    }

    static void throwingHostMethod() {
        HostRecorder.takeCalls();
        HostRecorder.throwingMethod = "showReview";
        call("showReview");
        Check.contains(BridgeTestNatives.lastLog(),
                       "showReview threw java.lang.IllegalStateException: host failure in showReview",
                       "the exception is logged with its class and message");
        call("showAdPop");
        Check.equal(List.of("showReview()", "showAdPop()"), HostRecorder.takeCalls(), "the next call works");
        Check.equal("", BridgeTestNatives.lastLog(), "no exception is left pending");

        HostRecorder.amazon = true;
        HostRecorder.throwingMethod = "isAmazon";
        Check.equal("false", call("isAmazon"), "a throwing query answers false");
        HostRecorder.version = "1.0";
        HostRecorder.throwingMethod = "getVersion";
        Check.equal("", call("getVersion"), "a throwing text query answers empty");
        HostRecorder.throwingMethod = null;
        HostRecorder.amazon = false;
        Check.equal("1.0", call("getVersion"), "the same method answers again once it stops throwing");
        Check.isTrue(NamakoNative.renderFrame(), "the game goes on");
        HostRecorder.takeCalls();
    }

    static void callbacksChangeTheGame() {
        BridgeTestNatives.setTicketCount(9997);
        NamakoActivity.addTicket();
        Check.equal(9998, BridgeTestNatives.ticketCount(), "addTicket adds one");
        NamakoActivity.addTicket();
        NamakoActivity.addTicket();
        Check.equal(9999, BridgeTestNatives.ticketCount(), "addTicket stops at 9999");
        BridgeTestNatives.reloadSettings();
        Check.equal(9999, BridgeTestNatives.ticketCount(), "the tickets are saved");

        Check.isTrue(!BridgeTestNatives.reviewFlag(), "not reviewed at first");
        NamakoActivity.reviewDone();
        Check.isTrue(BridgeTestNatives.reviewFlag(), "reviewDone sets the review flag");
        BridgeTestNatives.reloadSettings();
        Check.isTrue(BridgeTestNatives.reviewFlag(), "the review flag is saved");

        BridgeTestNatives.setDialogDoneFlag(false);
        NamakoActivity.dialogDone();
        Check.isTrue(BridgeTestNatives.dialogDoneFlag(), "dialogDone sets the dialog-done flag");

        String priceList = "¥120$120@€1,99$1.99@🐟$0";
        BridgeTestNatives.recordPurchases();
        NamakoActivity.onLoad(priceList);
        NamakoActivity.onLoad("\uD83D!");
        NamakoActivity.onCancel();
        NamakoActivity.onSuccess(TEXT);
        Check.equal("onLoad(" + priceList + ") main\n" + "onLoad(\uFFFD!) main\n" + "onCancel() main\n"
                        + "onCancel() main\n",
                    takePurchases(),
                    "the store's answers reach the purchase delegate with their texts; a success for a product"
                        + " the game does not sell reaches it as a cancel");

        // Callbacks with no effect outside a screen: each export must exist and let the game go on.
        NamakoActivity.pauseBGM();
        NamakoActivity.resumeBGM();
        NamakoActivity.movieAdDone();
        NamakoActivity.movieAdCancel();
        NamakoActivity.postTicketDate();
        GSUtil.tweetWaitFlg();
        Check.isTrue(NamakoNative.renderFrame(), "the game goes on after the other callbacks");
    }

    static void callbacksFromABackgroundThread() {
        BridgeTestNatives.recordPurchases();
        BridgeTestNatives.setTicketCount(5);
        BridgeTestNatives.setDialogDoneFlag(false);
        Thread host = new Thread(() -> {
            NamakoActivity.onLoad("bg🐟");
            NamakoActivity.addTicket();
            NamakoActivity.dialogDone();
        });
        host.start();
        try {
            host.join();
        } catch (InterruptedException e) {
            throw new RuntimeException(e);
        }
        Check.equal("", takePurchases(), "nothing runs on the calling thread");
        Check.equal(5, BridgeTestNatives.ticketCount(), "the ticket waits for the next frame");
        Check.isTrue(!BridgeTestNatives.dialogDoneFlag(), "the flag waits for the next frame");
        NamakoNative.renderFrame();
        Check.equal("onLoad(bg🐟) main\n", takePurchases(), "the answer runs on the main loop in the next frame");
        Check.equal(6, BridgeTestNatives.ticketCount(), "the ticket is added in the next frame");
        Check.isTrue(BridgeTestNatives.dialogDoneFlag(), "the flag is set in the next frame");
    }

    static void inputAndLifecycle() {
        BridgeTestNatives.recordInput();
        NamakoNative.touchBegan(7, 100, 200);
        NamakoNative.touchMoved(7, 120, 260);
        NamakoNative.touchEnded(7, 140, 300);
        NamakoNative.touchBegan(8, 640, 960);
        NamakoNative.touchCancelled(8, 0, 0);
        NamakoNative.backKey();
        Check.equal("began 7 50,380\nmoved 7 60,350\nended 7 70,330\nbegan 8 320,0\ncancelled 8 0,480\nback\n",
                    BridgeTestNatives.takeInputRecords(),
                    "surface pixels arrive as design points in window coordinates (640 x 960 surface)");

        NamakoNative.surfaceChanged(1080, 1920);
        NamakoNative.touchBegan(1, 540, 150);
        NamakoNative.touchEnded(1, 540, 150);
        Check.equal("began 1 160,480\nended 1 160,480\n", BridgeTestNatives.takeInputRecords(),
                    "a taller surface shows the design area between bars");

        NamakoNative.pause();
        NamakoNative.resume();
        Check.equal("background main\nforeground main\n", BridgeTestNatives.takeApplicationEvents(),
                    "pause and resume reach the application");

        Thread other = new Thread(() -> {
            NamakoNative.pause();
            NamakoNative.backKey();
        });
        other.start();
        try {
            other.join();
        } catch (InterruptedException e) {
            throw new RuntimeException(e);
        }
        Check.equal("", BridgeTestNatives.takeApplicationEvents() + BridgeTestNatives.takeInputRecords(),
                    "input from another thread waits for the next frame");
        NamakoNative.renderFrame();
        Check.equal("background main\n", BridgeTestNatives.takeApplicationEvents(), "then it runs on the main loop");
        Check.equal("back\n", BridgeTestNatives.takeInputRecords(), "the back key too");
        NamakoNative.resume();
        BridgeTestNatives.takeApplicationEvents();
    }

    static void noLocalReferenceLeaks() {
        final int times = 10000;
        int callsPerRound = 0;
        for (List<String> calls : expectedCalls().values()) callsPerRound += calls.size();
        HostRecorder.version = "1.0.0";
        HostRecorder.packageName = "com.namakogame.app";
        HostRecorder.startTracking();
        long start = System.nanoTime();
        int live = BridgeTestNatives.callEveryHostFunction(times);
        long elapsed = System.nanoTime() - start;
        long calls = HostRecorder.callCount();
        System.out.printf("%d host calls in %.0f ms (%.2f us a call)%n", calls, elapsed / 1e6, elapsed / 1e3 / calls);
        int tracked = HostRecorder.trackedCount();
        HostRecorder.stopTracking();
        Check.equal((long) times * callsPerRound, calls, "every call reached the host");
        Check.isTrue(tracked >= times * 10, "the strings that crossed are watched (" + tracked + ")");
        Check.isTrue(live < 100, "no string is held by a local reference after " + times + " rounds (" + live
                                     + " of " + tracked + " alive)");

        HostRecorder.startTracking();
        int leaked = BridgeTestNatives.leakLocalStrings(500);
        HostRecorder.stopTracking();
        Check.isTrue(leaked >= 500, "the count does see strings held by local references (" + leaked + ")");
    }

    static void exitGameEndsTheGame() {
        HostRecorder.takeCalls();
        NamakoActivity.exitGame();
        List<String> calls = HostRecorder.takeCalls();
        List<String> reminders = new ArrayList<>();
        for (String call : calls)
            if (call.startsWith("showNotification(")) reminders.add(call.replaceAll("^.*, (\\d+, \\d+, 0)\\)$", "$1"));
        Check.equal(List.of("129600, 1, 0", "432000, 2, 0", "864000, 3, 0", "1296000, 4, 0"), reminders,
                    "the reminders are scheduled on exit (" + calls + ")");
        Check.isTrue(!NamakoNative.renderFrame(), "renderFrame reports the end");
    }

    static void missingMethodsAreSkipped() {
        HostRecorder.packageName = "com.namakogame.app";
        HostRecorder.takeCalls();
        String[] missing = {
            "getVersion", "twitterPostFile", "linePostFile", "facebookPostFile", "showMyApp", "showHomepage", "showExitAD", "hideAst",
            "saveSprite", "showRanking", "showTweetBonus", "initAst", "showAst", "showAdInter", "hideAdInter",
            "sendRanking(score)", "sendRanking(a, b)", "showIcon(show)", "showIcon(number, show)"};
        for (String label : missing) {
            Check.equal("", call(label), label + " answers nothing");
            Check.equal(List.of(), HostRecorder.takeCalls(), label + " reaches no method");
            Check.equal("", BridgeTestNatives.lastLog(), label + " is skipped silently");
        }
        Check.equal("com.namakogame.app", call("getPackageName"), "a method the class has still answers");
        call("dispAdFooter(true)");
        call("sendGAIView");
        Check.equal(List.of("getPackageName()", "dispAdFooter(true)", "sendGAIView(" + TEXT + ")"),
                    HostRecorder.takeCalls(), "the methods that exist are called");
        Check.isTrue(NamakoNative.renderFrame(), "the game goes on");
    }
}
