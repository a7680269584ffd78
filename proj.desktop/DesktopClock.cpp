/*
 * Runs the wall clock on frames: the constructor sets its start and schedules the tick, the
 * destructor stops the tick before the system clock returns.
 */
#include "DesktopClock.h"

#include "core/WallClock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {

const eng::SchedulerKey& tickKey() {
    static const eng::SchedulerKey key = eng::SchedulerKey::named("DesktopClock::tick");
    return key;
}

}  // namespace

DesktopClock::DesktopClock(int64_t startEpochSeconds) : _ticker(eng::makeRef<eng::Object>()) {
    WallClock::simulate(startEpochSeconds);
    // The frame's measured time is ignored: 60 frames advance one second.
    eng::Director::getInstance().getScheduler().schedule(
        tickKey(), _ticker, [](float) { WallClock::advance(kFrameSeconds); }, 0, eng::kSchedulerRepeatForever, 0,
        false);
}

DesktopClock::~DesktopClock() {
    eng::Director::getInstance().getScheduler().unscheduleAllForTarget(_ticker);
    WallClock::useSystemClock();
}
