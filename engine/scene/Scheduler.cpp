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

struct Scheduler::TargetEntry {
    RefPtr<Object> target;  // null once the entry is empty; entries are compacted in update()
    std::vector<std::unique_ptr<Timer>> timers;
    bool paused = false;
    bool hasLiveTimers() const {
        return std::any_of(timers.begin(), timers.end(), [](const auto& t) { return !t->removed; });
    }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetEntry* Scheduler::findEntry(const Object* target) const {
    auto it = _index.find(target);
    return it == _index.end() ? nullptr : it->second;
}

Scheduler::TargetEntry& Scheduler::entryFor(Object* target, bool paused) {
    if (TargetEntry* entry = findEntry(target)) return *entry;
    auto entry = std::make_unique<TargetEntry>();
    entry->target = target;
    entry->paused = paused;
    TargetEntry& result = *entry;
    _index[target] = entry.get();
    _entries.push_back(std::move(entry));
    return result;
}

Scheduler::Timer* Scheduler::findTimer(const TargetEntry& entry, const SchedulerKey& key) const {
    for (const auto& timer : entry.timers)
        if (!timer->removed && timer->key == key) return timer.get();
    return nullptr;
}

void Scheduler::schedule(const SchedulerKey& key, Object* target, std::function<void(float)> callback,
                         float interval, unsigned repeat, float delay, bool paused) {
    if (!target || !callback) return;
    TargetEntry& entry = entryFor(target, paused);
    if (Timer* existing = findTimer(entry, key)) {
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
    timer->bornInUpdate = _updating ? _updateSerial : 0;
    entry.timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const SchedulerKey& key, Object* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    Timer* timer = findTimer(*entry, key);
    if (!timer) return;
    timer->removed = true;
    _needsPurge = true;
    if (_updating) return;
    removeDeadTimers(*entry);
    if (entry->timers.empty()) eraseEntry(target);
}

bool Scheduler::isScheduled(const SchedulerKey& key, const Object* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry && findTimer(*entry, key);
}

void Scheduler::unscheduleAllForTarget(Object* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    for (auto& timer : entry->timers) timer->removed = true;
    _needsPurge = true;
    if (!_updating) eraseEntry(target);
}

void Scheduler::pauseTarget(Object* target) {
    if (TargetEntry* entry = findEntry(target)) entry->paused = true;
}

void Scheduler::resumeTarget(Object* target) {
    if (TargetEntry* entry = findEntry(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(const Object* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry && entry->paused;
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
    calls.swap(_nextFrame);
    for (auto& call : calls) call();

    // Entries made by callbacks are appended and visited in this same pass; their timers carry
    // this update's serial and wait for the next one.
    for (size_t i = 0; i < _entries.size(); ++i) {
        TargetEntry& entry = *_entries[i];
        if (entry.paused || !entry.target) continue;
        RefPtr<Object> hold = entry.target;
        runTimers(entry, dt);
    }
    if (_postTimerHook) _postTimerHook(static_cast<float>(dt));

    if (outer) {
        _updating = false;
        purgeRemoved();
    }
}

void Scheduler::runTimers(TargetEntry& entry, double dt) {
    for (size_t i = 0; i < entry.timers.size(); ++i) {
        Timer& timer = *entry.timers[i];
        if (entry.paused) return;
        if (timer.removed || timer.bornInUpdate == _updateSerial) continue;
        advance(timer, dt);
    }
}

void Scheduler::advance(Timer& timer, double dt) {
    timer.elapsed += dt;
    double passed = timer.elapsed;
    if (timer.useDelay) {
        if (timer.elapsed < timer.delay - kTimeEpsilon) return;
        timer.elapsed = std::max(0.0, timer.elapsed - timer.delay);
        timer.useDelay = false;
    } else {
        if (timer.elapsed < timer.interval - kTimeEpsilon) return;
        // Keep the remainder so that the timer does not drift; at most one run per frame, so the
        // remainder never exceeds one interval.
        timer.elapsed = std::clamp(timer.elapsed - timer.interval, 0.0, timer.interval);
    }
    bool last = timer.repeat != kSchedulerRepeatForever && timer.timesExecuted >= timer.repeat;
    ++timer.timesExecuted;
    if (last) {
        timer.removed = true;
        _needsPurge = true;
    }
    timer.callback(static_cast<float>(passed));
}

void Scheduler::removeDeadTimers(TargetEntry& entry) {
    std::erase_if(entry.timers, [](const auto& t) { return t->removed; });
}

void Scheduler::eraseEntry(const Object* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    removeDeadTimers(*entry);
    if (!entry->timers.empty()) return;
    _index.erase(target);
    // Releasing may destroy the target: the entry is already out of the index.
    RefPtr<Object> released = std::move(entry->target);
    entry->target = nullptr;
}

void Scheduler::purgeRemoved() {
    if (!_needsPurge) return;
    _needsPurge = false;
    std::vector<RefPtr<Object>> released;
    std::vector<std::unique_ptr<Timer>> removedTimers;
    for (auto& entry : _entries) {
        if (!entry->target) continue;
        for (auto& timer : entry->timers)
            if (timer->removed) removedTimers.push_back(std::move(timer));
        std::erase(entry->timers, nullptr);
        if (entry->timers.empty()) {
            _index.erase(entry->target.get());
            released.push_back(std::move(entry->target));
            entry->target = nullptr;
        }
    }
    std::erase_if(_entries, [](const auto& e) { return !e->target; });
}

}  // namespace eng
