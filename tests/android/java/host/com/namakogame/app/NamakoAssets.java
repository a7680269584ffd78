package com.namakogame.app;

import com.namakogame.test.HostRecorder;

import java.io.IOException;
import java.io.InputStream;
import java.io.UncheckedIOException;
import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;

/**
 * Test stand-in for the host asset class: serves the package's assets from a zip file, as an
 * application's AssetManager serves them from its package. Records the names read.
 */
public final class NamakoAssets {
    private NamakoAssets() {}

    private static ZipFile zip;
    private static final List<String> read = new ArrayList<>();
    private static final List<WeakReference<byte[]>> tracked = new ArrayList<>();
    private static boolean tracking;

    public static void open(String path) {
        try {
            zip = new ZipFile(path);
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    public static boolean hasAsset(String name) {
        HostRecorder.watch(name);
        return zip != null && zip.getEntry(name) != null;
    }

    /** The asset's bytes; null when the package lacks it. */
    public static byte[] readAsset(String name) throws IOException {
        HostRecorder.watch(name);
        if (name.equals(HostRecorder.throwingMethod)) throw new IOException("unreadable asset " + name);
        ZipEntry entry = zip == null ? null : zip.getEntry(name);
        if (entry == null) return null;
        if (!tracking) read.add(name);
        try (InputStream in = zip.getInputStream(entry)) {
            byte[] bytes = in.readAllBytes();
            if (tracking) tracked.add(new WeakReference<>(bytes));
            return bytes;
        }
    }

    public static List<String> takeRead() {
        List<String> taken = new ArrayList<>(read);
        read.clear();
        return taken;
    }

    public static void startTracking() {
        tracking = true;
        tracked.clear();
    }

    public static int stopTracking() {
        tracking = false;
        int count = tracked.size();
        tracked.clear();
        return count;
    }

    /** After a full collection, how many of the tracked byte arrays are still reachable (called from native code). */
    public static int countLiveTracked() {
        System.gc();
        int live = 0;
        for (WeakReference<byte[]> ref : tracked) if (ref.get() != null) ++live;
        return live;
    }
}
