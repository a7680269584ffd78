/*
 * Passes the host's calls on to the game by queueing small lambdas on the director's main loop.
 * The lambdas fetch the shared objects when they run, not when the host calls, and hand the work
 * to the settings, sound, screen routes or purchase code.
 */
#include "HostCallbacks.h"

#include <algorithm>
#include <functional>

#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/InAppManager.h"
#include "core/ScreenRoutes.h"
#include "engine/scene/Director.h"

namespace {


void onMainLoop(std::function<void()> call) {
    eng::Director::getInstance().runOnMainLoop(std::move(call));
}

}  // namespace

void HostCallbacks::exitGame() {
    onMainLoop([] { GSUtil::sharedGSUtil()->exitGame(); });
}

void HostCallbacks::dialogDone() {
    onMainLoop([] { GameSettings::sharedSettings()->setDialogDoneFlg(true); });
}

void HostCallbacks::reviewDone() {
    onMainLoop([] { GameSettings::sharedSettings()->setReviewFlg(true); });
}

void HostCallbacks::addTicket() {
    onMainLoop([] {
        GameSettings* settings = GameSettings::sharedSettings();
        // Capping before adding keeps the result at or below kMaxTickets: 12 gives 13, while 9999
        // is cut to 9998 and gives 9999 again.
        settings->setTicketCnt(std::min(settings->getTicketCnt(), GameSettings::kMaxTickets - 1) + 1);
    });
}

void HostCallbacks::pauseBGM() {
    onMainLoop([] { GSUtil::sharedGSUtil()->pauseBGM(); });
}

void HostCallbacks::resumeBGM() {
    onMainLoop([] { GSUtil::sharedGSUtil()->resumeBGM(); });
}

void HostCallbacks::movieAdDone() {
    onMainLoop([] { ScreenRoutes::call(ScreenRoutes::Route::MovieAdDone); });
}

void HostCallbacks::movieAdCancel() {
    onMainLoop([] { ScreenRoutes::call(ScreenRoutes::Route::MovieAdCancel); });
}

void HostCallbacks::postTicketDate() {}

void HostCallbacks::onSuccess(const std::string& productId) {
    // Captured by value, since the caller's string may be gone by the time a queued call runs.
    onMainLoop([productId] { InAppManager::onSuccess(productId); });
}

void HostCallbacks::onCancel() {
    onMainLoop([] { InAppManager::onCancel(); });
}

void HostCallbacks::onLoad(const std::string& priceList) {
    onMainLoop([priceList] { InAppManager::onLoad(priceList); });
}

void HostCallbacks::tweetWaitFlg() {}
