/*
 * Drives an inner action through update alone: the wrapper keeps the time, and the inner action's
 * own clock isn't stepped here.
 */
#include "engine/scene/actions/ActionEase.h"

namespace eng {

ActionEase::ActionEase(ActionInterval* action) : ActionInterval(action->getDuration()), _inner(action) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::update(float t) {
    if (_target) _inner->update(t >= 1 ? 1.0f : ease(t));
}

void ActionEase::stop() {
    // Read before the base call clears _target, so a repeated stop doesn't reach the inner action
    // again.
    bool stopInner = _target != nullptr;
    ActionInterval::stop();
    if (stopInner) _inner->stop();
}

RefPtr<ActionInterval> ActionEase::reversedInner() const { return dynamicRefCast<ActionInterval>(_inner->reverse()); }

RefPtr<ActionInterval> ActionEase::clonedInner() const { return cloneAction(_inner.get()); }

}  // namespace eng
