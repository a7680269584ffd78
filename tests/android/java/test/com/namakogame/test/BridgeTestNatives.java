package com.namakogame.test;

/** Test-only native methods of the JVM test library (tests/android/native/BridgeTestNatives.cpp). */
public final class BridgeTestNatives {
    private BridgeTestNatives() {}

    /** Before NamakoNative.init: launch an application that records its lifecycle. */
    public static native void useRecordingApplication();
    public static native String takeApplicationEvents();
    public static native String applicationLanguage();

    /** Makes the game call the host by a label of the native table; the answer in UTF-8. */
    public static native byte[] callHost(String label);
    /** callHost on a native thread that is not attached to the VM. */
    public static native byte[] callHostOnNativeThread(String label);
    /** JniHelper's lookup of a static method; its log lines go to lastLog(). */
    public static native boolean findStaticMethod(String classPath, String name, String signature);
    /** The log lines written during the last callHost or findStaticMethod. */
    public static native String lastLog();
    /** Every call of the table, times over, in one native frame; then HostRecorder.countLiveTracked() from inside it. */
    public static native int callEveryHostFunction(int times);
    public static native int hostCallCount();
    /** Makes count strings and keeps their local references (with room for them), watched; then counts as above. */
    public static native int leakLocalStrings(int count);
    /** The native side's UTF-8 text of a Java string. */
    public static native byte[] utf8Of(String text);

    public static native int ticketCount();
    public static native void setTicketCount(int count);
    public static native boolean reviewFlag();
    public static native boolean dialogDoneFlag();
    public static native void setDialogDoneFlag(boolean done);
    /** Drops the in-memory settings: the next read comes from the files, as after a restart. */
    public static native void reloadSettings();

    public static native void recordPurchases();
    public static native byte[] takePurchaseRecords();
    public static native void recordInput();
    public static native String takeInputRecords();
}
