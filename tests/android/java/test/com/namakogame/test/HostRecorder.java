package com.namakogame.test;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

/** What the test host classes were asked, the answers they give, and the method that throws. */
public final class HostRecorder {
    private HostRecorder() {}

    public static boolean amazon;
    public static boolean movieAdPrepared;
    public static String version = "";
    public static String packageName = "";
    /** The host method that throws instead of answering; null for none. */
    public static String throwingMethod;

    private static final List<String> calls = new ArrayList<>();
    private static long callCount;
    private static boolean keepCalls = true;
    private static final List<WeakReference<String>> trackedStrings = new ArrayList<>();
    private static boolean tracking;

    /** Records "name(arg, arg, …)", or only counts it while strings are tracked. */
    public static void record(String name, Object... args) {
        ++callCount;
        for (Object arg : args) if (arg instanceof String) watch((String) arg);
        if (keepCalls) {
            StringBuilder call = new StringBuilder(name).append('(');
            for (int i = 0; i < args.length; ++i) call.append(i == 0 ? "" : ", ").append(args[i]);
            calls.add(call.append(')').toString());
        }
        if (name.equals(throwingMethod)) throw new IllegalStateException("host failure in " + name);
    }

    /** A fresh copy of the answer (null stays null), so that its lifetime on the native side can be watched. */
    public static String answer(String text) {
        if (text == null) return null;
        String copy = new String(text);
        watch(copy);
        return copy;
    }

    public static List<String> takeCalls() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    public static long callCount() { return callCount; }

    /** From now on every string passed to or returned by the host is watched, and calls are only counted. */
    public static void startTracking() {
        tracking = true;
        keepCalls = false;
        trackedStrings.clear();
        callCount = 0;
    }

    public static void stopTracking() {
        tracking = false;
        keepCalls = true;
        trackedStrings.clear();
    }

    public static int trackedCount() { return trackedStrings.size(); }

    /**
     * After a full collection, how many watched strings are still reachable. Called by native code
     * inside its own frame: a local reference that the bridge did not delete keeps its string alive.
     */
    public static int countLiveTracked() {
        System.gc();
        int live = 0;
        for (WeakReference<String> ref : trackedStrings) if (ref.get() != null) ++live;
        return live;
    }

    /** Watches the string while tracking is on. */
    public static void watch(String text) {
        if (tracking) trackedStrings.add(new WeakReference<>(text));
    }
}
