/*
 * Moves a node along a straight line and adds parabolic hops to its y, allowing for moves made by
 * others between two updates.
 */
#include "engine/scene/actions/JumpBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

RefPtr<JumpBy> JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return RefPtr<JumpBy>(new JumpBy(duration, delta, height, jumps));
}

JumpBy::JumpBy(float duration, const Vec2& delta, float height, int jumps)
    : ActionInterval(duration), _delta(delta), _height(height), _jumps(jumps) {}

RefPtr<Action> JumpBy::clone() const { return create(_duration, _delta, _height, _jumps); }

RefPtr<FiniteTimeAction> JumpBy::reverse() const { return create(_duration, -_delta, _height, _jumps); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void JumpBy::update(float t) {
    if (!_target) return;
    float frac = std::fmod(t * _jumps, 1.0f);
    // The curve is 0 at both ends of a hop and _height in its middle, as 4 * 0.5 * 0.5 = 1. With 2
    // jumps, t = 0.25 is the top of the first hop.
    float hop = _height * 4 * frac * (1 - frac);
    _start += _target->getPosition() - _previous;
    Vec2 position = _start + Vec2(_delta.x * t, _delta.y * t + hop);
    _target->setPosition(position);
    _previous = position;
}

}  // namespace eng
