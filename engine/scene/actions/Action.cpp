/*
 * Supplies the default action behaviour and the clock of interval actions: startWithTarget resets
 * the time, step adds to it and passes the progress to update.
 */
#include "engine/scene/actions/Action.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

RefPtr<FiniteTimeAction> FiniteTimeAction::reverse() const {
    log("FiniteTimeAction::reverse: this action has no reverse");
    return nullptr;
}

ActionInterval::ActionInterval(float duration) { _duration = std::max(0.0f, duration); }

bool ActionInterval::isDone() const { return _elapsed >= _duration - kActionTimeEpsilon; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    update(progress());
}

float ActionInterval::progress() const {
    // Also keeps a zero duration away from the division below.
    if (_elapsed >= _duration - kActionTimeEpsilon) return 1;
    return std::max(0.0f, static_cast<float>(_elapsed / _duration));
}

// One step delivers the final progress, whatever the frame time, so subclasses put their effect in
// update.
void ActionInstant::step(float) { update(1); }

}  // namespace eng
