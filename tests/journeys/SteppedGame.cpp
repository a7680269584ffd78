/*
 * Starts the wrapped game, then schedules a zero-interval repeating callback that counts steps and
 * passes each number to the test; a failed launch schedules nothing.
 */
#include "SteppedGame.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

bool SteppedGame::applicationDidFinishLaunching() {
    _game.setCurrentLanguage(getCurrentLanguage());
    if (!_game.applicationDidFinishLaunching()) return false;
    _ticker = eng::makeRef<eng::Object>();
    eng::Director::getInstance().getScheduler().schedule(
        eng::SchedulerKey::named("SteppedGame"), _ticker, [this](float) { _afterStep(++_steps); }, 0,
        eng::kSchedulerRepeatForever, 0, false);
    return true;
}
