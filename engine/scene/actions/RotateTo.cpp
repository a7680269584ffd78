/*
 * Turns a node evenly to a fixed angle, choosing the direction when it starts.
 */
#include "engine/scene/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) { return RefPtr<RotateTo>(new RotateTo(duration, degrees)); }

RotateTo::RotateTo(float duration, float degrees) : ActionInterval(duration), _end(degrees) {}

RefPtr<Action> RotateTo::clone() const { return create(_duration, _end); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = std::fmod(target->getRotation(), 360.0f);
    _delta = _end - _start;
    // A difference of more than half a turn is swapped for the other way round: from 350 to 10
    // gives -340, which becomes 20.
    if (_delta > 180) _delta -= 360;
    if (_delta < -180) _delta += 360;
}

void RotateTo::update(float t) {
    if (_target) _target->setRotation(_start + _delta * t);
}

}  // namespace eng
