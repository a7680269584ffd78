#pragma once

#include <string>

// The host's calls into the game. Every host (JNI exports, desktop host, tests) calls these and
// nothing else. Each runs on the main loop: a call from another thread runs at the start of the
// next frame; text arguments are copied first.
class HostCallbacks {
public:
    // Schedules the reminders, then ends the director.
    static void exitGame();
    // An advertisement pop-up or review prompt has closed.
    static void dialogDone();
    // The player has reviewed the application (saved at once).
    static void reviewDone();
    // One more ticket, at most 9999.
    static void addTicket();
    static void pauseBGM();
    static void resumeBGM();
    // A video advertisement was watched to the end, or was cancelled. No screen takes them yet.
    static void movieAdDone();
    static void movieAdCancel();
    static void postTicketDate();
    // Store answers, for the purchase bridge.
    static void onSuccess(const std::string& productId);
    static void onCancel();
    static void onLoad(const std::string& priceList);
    static void tweetWaitFlg();
};
