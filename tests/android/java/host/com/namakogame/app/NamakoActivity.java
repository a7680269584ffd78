package com.namakogame.app;

import com.namakogame.test.HostRecorder;

/** Test stand-in for the host activity: every host method records its call and answers from HostRecorder. */
public final class NamakoActivity {
    private NamakoActivity() {}

    public static boolean isAmazon() {
        HostRecorder.record("isAmazon");
        return HostRecorder.amazon;
    }

    public static boolean isMovieAdPrepared() {
        HostRecorder.record("isMovieAdPrepared");
        return HostRecorder.movieAdPrepared;
    }

    public static void movieAdPlay() { HostRecorder.record("movieAdPlay"); }

    public static void showAdPop() { HostRecorder.record("showAdPop"); }

    public static void showReview() { HostRecorder.record("showReview"); }

    public static void showNotification(String text, int delaySeconds, int id, int extra) {
        HostRecorder.record("showNotification", text, delaySeconds, id, extra);
    }

    public static void cancelNotification(int id) { HostRecorder.record("cancelNotification", id); }

    public static void sendGAIView(String screen) { HostRecorder.record("sendGAIView", screen); }

    public static void sendGAIEvent(String category, String action, String label) {
        HostRecorder.record("sendGAIEvent", category, action, label);
    }

    public static void purchaseForItemId(String productId) { HostRecorder.record("purchaseForItemId", productId); }

    public static void requestItemList(String productIds) { HostRecorder.record("requestItemList", productIds); }

    public static void restoreItem() { HostRecorder.record("restoreItem"); }

    public static void showAdWall() { HostRecorder.record("showAdWall"); }

    public static void hideAdWall() { HostRecorder.record("hideAdWall"); }

    // Callbacks into the game.
    public static native void exitGame();
    public static native void dialogDone();
    public static native void reviewDone();
    public static native void addTicket();
    public static native void pauseBGM();
    public static native void resumeBGM();
    public static native void movieAdDone();
    public static native void movieAdCancel();
    public static native void postTicketDate();
    public static native void onSuccess(String productId);
    public static native void onCancel();
    public static native void onLoad(String priceList);
}
