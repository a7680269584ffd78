package com.namakogame.app;

import com.namakogame.test.HostRecorder;

/** A host utility class of an older host: it lacks every method but these two. */
public final class GSUtil {
    private GSUtil() {}

    public static String getPackageName() {
        HostRecorder.record("getPackageName");
        return HostRecorder.answer(HostRecorder.packageName);
    }

    public static void dispAdFooter(boolean show) { HostRecorder.record("dispAdFooter", show); }
}
