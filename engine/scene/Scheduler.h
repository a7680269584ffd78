#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/SchedulerKey.h"
#include "engine/scene/TargetTable.h"

namespace eng {

constexpr unsigned kSchedulerRepeatForever = 0xfffffffe;

// Per-target timers and per-frame updates. Targets are held while they have timers.
// Timers of a paused target do not run (nodes off stage are paused). Timers catch up without
// drift: a 0.7 s timer fires at 0.7, 1.4, 2.1 … s; a timer shorter than a frame fires once a frame.
// Changes made from inside a callback (scheduling, unscheduling, removing targets) are safe.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // repeat: extra runs after the first (0 = once), kSchedulerRepeatForever = without end.
    // Scheduling an existing key of the target again only changes its interval.
    void schedule(const SchedulerKey& key, Object* target, std::function<void(float)> callback,
                  float interval, unsigned repeat, float delay, bool paused);
    void unschedule(const SchedulerKey& key, Object* target);
    bool isScheduled(const SchedulerKey& key, const Object* target) const;
    void unscheduleAllForTarget(Object* target);

    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    bool isTargetPaused(const Object* target) const;

    // A process-wide one-shot call at the start of the next frame's timers.
    void performFunctionInNextFrame(std::function<void()> fn);

    // Advances every timer by dt seconds, then runs the per-frame hooks (the action manager).
    void update(float dt);
    // Called after timers on every update (the action manager registers here).
    void setPostTimerHook(std::function<void(float)> hook) { _postTimerHook = std::move(hook); }

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float s) { _timeScale = s; }

    // True while update() runs (timers or the post-timer hook).
    bool isUpdating() const { return _updating; }

private:
    struct Timer;
    using Targets = TargetTable<Object, std::unique_ptr<Timer>>;
    static bool isDead(const std::unique_ptr<Timer>& timer);
    Timer* findTimer(const Targets::Entry& entry, const SchedulerKey& key) const;
    void runTimers(Targets::Entry& entry, double dt);
    void advance(Timer& timer, double dt);

    Targets _targets;
    std::vector<std::function<void()>> _nextFrame;
    std::function<void(float)> _postTimerHook;
    float _timeScale = 1;
    bool _updating = false;
    // Serial number of the running update; timers made during it start with the next one.
    unsigned _updateSerial = 0;
    // Something to compact at the end of update(): removed timers or entries left empty.
    bool _needsPurge = false;
};

}  // namespace eng
