package com.namakogame.test;

import java.util.Objects;

/** A small assertion helper: failures are collected, printed, and turn into a non-zero exit. */
public final class Check {
    private Check() {}

    private static int failures;

    public static void equal(Object expected, Object actual, String what) {
        if (!Objects.equals(expected, actual)) fail(what + ": expected <" + expected + "> but was <" + actual + ">");
    }

    public static void isTrue(boolean condition, String what) {
        if (!condition) fail(what);
    }

    public static void contains(String text, String fragment, String what) {
        if (text == null || !text.contains(fragment)) fail(what + ": <" + text + "> lacks <" + fragment + ">");
    }

    public static void fail(String message) {
        ++failures;
        System.out.println("FAIL " + message);
    }

    /** Runs one group of checks; an exception that escapes it is a failure of that group. */
    public static void group(String name, Runnable body) {
        System.out.println("-- " + name);
        try {
            body.run();
        } catch (Throwable t) {
            fail(name + " threw " + t);
            t.printStackTrace(System.out);
        }
    }

    public static void exit() {
        System.out.println(failures == 0 ? "all checks passed" : failures + " failures");
        System.exit(failures == 0 ? 0 : 1);
    }
}
