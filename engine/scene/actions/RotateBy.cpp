/*
 * Turns a node evenly by a fixed angle, counted from its rotation at the start.
 */
#include "engine/scene/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) { return RefPtr<RotateBy>(new RotateBy(duration, degrees)); }

RotateBy::RotateBy(float duration, float degrees) : ActionInterval(duration), _delta(degrees) {}

RefPtr<Action> RotateBy::clone() const { return create(_duration, _delta); }

RefPtr<FiniteTimeAction> RotateBy::reverse() const { return create(_duration, -_delta); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

// Sets the whole rotation each time, so a turn made meanwhile by other code is overwritten, unlike
// the moves that MoveBy adds up.
void RotateBy::update(float t) {
    if (_target) _target->setRotation(_start + _delta * t);
}

}  // namespace eng
