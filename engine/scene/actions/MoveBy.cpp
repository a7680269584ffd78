/*
 * Moves a node evenly by a fixed distance, on top of moves made by others.
 */
#include "engine/scene/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<MoveBy> MoveBy::create(float duration, const Vec2& delta) { return RefPtr<MoveBy>(new MoveBy(duration, delta)); }

MoveBy::MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), _delta(delta) {}

RefPtr<Action> MoveBy::clone() const { return create(_duration, _delta); }

RefPtr<FiniteTimeAction> MoveBy::reverse() const { return create(_duration, -_delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (!_target) return;
    // Whatever moved the node since the last update shifts the start too: left at x = 10 and found
    // at 13, it adds 3 to _start.x.
    _start += _target->getPosition() - _previous;
    Vec2 position = _start + _delta * t;
    _target->setPosition(position);
    _previous = position;
}

}  // namespace eng
