/*
 * Plays one inner action several times within a single duration. update() turns its progress into
 * time and walks through the runs, ending each with update(1) and stop() before the next starts.
 * _innerRunning tells stop() whether the inner action still needs stopping.
 */
#include "engine/scene/actions/Repeat.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

RefPtr<Repeat> Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat::create: no action");
        return nullptr;
    }
    return RefPtr<Repeat>(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * times), _inner(action), _times(times) {}

RefPtr<Action> Repeat::clone() const { return create(cloneAction(_inner.get()), _times); }

RefPtr<FiniteTimeAction> Repeat::reverse() const {
    RefPtr<FiniteTimeAction> back = _inner->reverse();
    if (!back) return nullptr;
    return create(back, _times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _done = 0;
    _innerRunning = _times > 0;
    if (_innerRunning) _inner->startWithTarget(target);
}

void Repeat::update(float t) {
    double each = _inner->getDuration();
    double now = static_cast<double>(t) * _duration;
    // One step may end several runs: with four runs of 1 s, a jump to 2.3 s ends two and puts the
    // third at 0.3.
    while (_target && _done < _times) {
        double end = (_done + 1) * each;
        if (t < 1 && now < end - kActionTimeEpsilon) {
            double local = each > 0 ? (now - _done * each) / each : 1;
            _inner->update(static_cast<float>(std::clamp(local, 0.0, 1.0)));
            return;
        }
        _inner->update(1);
        if (!_target) return;
        // Cleared before the call, so a stop() of this action from inside it does not stop the
        // inner one again.
        _innerRunning = false;
        _inner->stop();
        ++_done;
        if (_done < _times) {
            _innerRunning = true;
            _inner->startWithTarget(_target);
        }
    }
}

void Repeat::stop() {
    // Decided before the base stop, which may clear the target.
    bool stopInner = _target && _innerRunning;
    _innerRunning = false;
    ActionInterval::stop();
    if (stopInner) _inner->stop();
}

}  // namespace eng
