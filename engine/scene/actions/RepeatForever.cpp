#include "engine/scene/actions/RepeatForever.h"

#include "engine/base/Log.h"

namespace eng {

RefPtr<RepeatForever> RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever::create: no action");
        return nullptr;
    }
    return RefPtr<RepeatForever>(new RepeatForever(action));
}

RepeatForever::RepeatForever(ActionInterval* action) : _inner(action) {}

RefPtr<Action> RepeatForever::clone() const { return create(cloneAction(_inner.get())); }

RefPtr<FiniteTimeAction> RepeatForever::reverse() const {
    RefPtr<ActionInterval> back = dynamicRefCast<ActionInterval>(_inner->reverse());
    if (!back) return nullptr;
    return create(back);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    _inner->step(dt);
    // A run that ended starts again with the time left over (a run shorter than a frame may
    // end several times in one step; one without duration runs once a frame).
    while (_target && _inner->isDone()) {
        double overshoot = static_cast<double>(_inner->getElapsed()) - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(_target);
        if (_inner->getDuration() <= kActionTimeEpsilon) return;
        _inner->step(static_cast<float>(overshoot));
    }
}

void RepeatForever::stop() {
    bool stopInner = _target != nullptr;
    ActionInterval::stop();
    if (stopInner) _inner->stop();
}

}  // namespace eng
