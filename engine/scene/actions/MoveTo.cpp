/*
 * Moves a node to a fixed position by giving MoveBy the distance still to go.
 */
#include "engine/scene/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<MoveTo> MoveTo::create(float duration, const Vec2& position) {
    return RefPtr<MoveTo>(new MoveTo(duration, position));
}

MoveTo::MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2()), _end(position) {}

RefPtr<Action> MoveTo::clone() const { return create(_duration, _end); }

// MoveBy's reverse would negate _delta, which holds no real distance before the start.
RefPtr<FiniteTimeAction> MoveTo::reverse() const { return FiniteTimeAction::reverse(); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    _delta = _end - target->getPosition();
}

}  // namespace eng
