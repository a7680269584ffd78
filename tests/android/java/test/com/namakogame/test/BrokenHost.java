package com.namakogame.test;

/** A host class whose static initialiser fails: looking up its methods must fail with a log line. */
public final class BrokenHost {
    private BrokenHost() {}

    private static final int SETTING = fail();

    private static int fail() { throw new IllegalStateException("broken host set-up"); }

    public static int setting() { return SETTING; }
}
