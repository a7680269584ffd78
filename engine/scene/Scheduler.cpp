/*
 * Runs timed callbacks grouped by target, all driven by update(): it scales the frame time, runs
 * the queued one-shot calls, walks the target table and then calls the post-timer hook. Removing a
 * timer first sets a mark. Outside an update the table is compacted at once; during one, the timer
 * stays in place until the outermost update() purges, so that running callbacks and the index
 * walks stay valid.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace eng {

namespace {
// Frame times add up in float steps; a timer due within this margin fires now, not a frame late.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Scheduler::Timer {
    SchedulerKey key;
    std::function<void(float)> callback;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned repeat = 0;
    unsigned timesExecuted = 0;
    bool useDelay = false;
    bool removed = false;
    unsigned bornInUpdate = 0;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

bool Scheduler::isDead(const std::unique_ptr<Timer>& timer) {
    return timer->removed;
}

// Skips removed timers, because during an update a key can be present twice: a removed timer
// awaiting the purge and its live replacement.
Scheduler::Timer* Scheduler::findTimer(const Targets::Entry& entry, const SchedulerKey& key) const {
    for (const auto& timer : entry.items)
        if (!timer->removed && timer->key == key) return timer.get();
    return nullptr;
}

void Scheduler::schedule(const SchedulerKey& key, Object* target, std::function<void(float)> callback,
                         float interval, unsigned repeat, float delay, bool paused) {
    if (!target || !callback) return;
    // The paused argument counts only when this creates the entry; a target that already has one
    // keeps its state.
    Targets::Entry& entry = _targets.findOrAdd(target, paused);
    if (Timer* existing = findTimer(entry, key)) {
        // Elapsed time is kept: with 3 s elapsed, a change from 5 s to 1 s makes a timer past its
        // delay due in the next update.
        existing->interval = std::max(0.0f, interval);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->useDelay = delay > 0;
    timer->repeat = repeat;
    // Outside an update the mark is 0 while the first update has serial 1, so the timer can
    // already count in the coming update.
    timer->bornInUpdate = _updating ? _updateSerial : 0;
    entry.items.push_back(std::move(timer));
}

void Scheduler::unschedule(const SchedulerKey& key, Object* target) {
    Targets::Entry* entry = _targets.find(target);
    if (!entry) return;
    Timer* timer = findTimer(*entry, key);
    if (!timer) return;
    // A callback may unschedule itself; erasing the timer here during an update would destroy the
    // function that is still running.
    timer->removed = true;
    _needsPurge = true;
    if (!_updating) _targets.compact(target, isDead);
}

bool Scheduler::isScheduled(const SchedulerKey& key, const Object* target) const {
    const Targets::Entry* entry = _targets.find(target);
    return entry && findTimer(*entry, key);
}

void Scheduler::unscheduleAllForTarget(Object* target) {
    Targets::Entry* entry = _targets.find(target);
    if (!entry) return;
    for (auto& timer : entry->items) timer->removed = true;
    _needsPurge = true;
    if (!_updating) _targets.compact(target, isDead);
}

// Works on an existing entry only: pausing a target that has no timers yet is not remembered for a
// later schedule().
void Scheduler::pauseTarget(Object* target) {
    _targets.setPaused(target, true);
}

void Scheduler::resumeTarget(Object* target) {
    _targets.setPaused(target, false);
}

bool Scheduler::isTargetPaused(const Object* target) const {
    return _targets.isPaused(target);
}

void Scheduler::performFunctionInNextFrame(std::function<void()> fn) {
    if (fn) _nextFrame.push_back(std::move(fn));
}

void Scheduler::update(float frameDt) {
    double dt = static_cast<double>(frameDt) * _timeScale;
    bool outer = !_updating;
    _updating = true;
    ++_updateSerial;

    std::vector<std::function<void()>> calls;
    // Swapped out first, so a function queued by one of these calls waits for the next update
    // instead of growing the vector being walked.
    calls.swap(_nextFrame);
    for (auto& call : calls) call();

    // Entries made by callbacks are appended and visited in this same pass; their timers carry
    // this update's serial and wait for the next one.
    for (size_t i = 0; i < _targets.size(); ++i) {
        Targets::Entry& entry = _targets.at(i);
        if (entry.paused) continue;
        RefPtr<Object> hold = entry.target;
        runTimers(entry, dt);
    }
    if (_postTimerHook) _postTimerHook(static_cast<float>(dt));

    if (outer) {
        // Both flags are reset before the purge, since destructors it triggers may unschedule more
        // timers, which then takes the immediate path.
        _updating = false;
        if (_needsPurge) {
            _needsPurge = false;
            _targets.purge(isDead);
        }
    }
}

void Scheduler::runTimers(Targets::Entry& entry, double dt) {
    // Callbacks may append timers and reallocate the vector, so the size is read again each round;
    // the timers themselves are separate heap objects and do not move.
    for (size_t i = 0; i < entry.items.size(); ++i) {
        Timer& timer = *entry.items[i];
        // Checked per timer, because an earlier callback may have paused this very target.
        if (entry.paused) return;
        if (timer.removed || timer.bornInUpdate == _updateSerial) continue;
        advance(timer, dt);
    }
}

void Scheduler::advance(Timer& timer, double dt) {
    timer.elapsed += dt;
    // The callback receives this value, carried remainder included. With a 0.7 s interval and 0.5
    // s frames it first runs at 1.0 s with 1.0, keeps 0.3, and next runs with 0.8.
    double passed = timer.elapsed;
    if (timer.useDelay) {
        if (timer.elapsed < timer.delay - kTimeEpsilon) return;
        // The delay replaces the interval for the first run, and its overshoot counts towards the
        // interval that follows.
        timer.elapsed = std::max(0.0, timer.elapsed - timer.delay);
        timer.useDelay = false;
    } else {
        if (timer.elapsed < timer.interval - kTimeEpsilon) return;
        // Keep the remainder so that the timer does not drift; at most one run per frame, so the
        // remainder never exceeds one interval.
        timer.elapsed = std::clamp(timer.elapsed - timer.interval, 0.0, timer.interval);
    }
    // Tested before counting this run: repeat 2 is last when two runs are done, giving three in
    // total.
    bool last = timer.repeat != kSchedulerRepeatForever && timer.timesExecuted >= timer.repeat;
    ++timer.timesExecuted;
    if (last) {
        // Marked before the call, so that the callback can schedule the same key again and get a
        // new timer rather than an interval change on this finished one.
        timer.removed = true;
        _needsPurge = true;
    }
    timer.callback(static_cast<float>(passed));
}

}  // namespace eng
