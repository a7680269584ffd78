/*
 * Turns a fixed end position into the distance that the inherited hopping covers.
 */
#include "engine/scene/actions/JumpTo.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<JumpTo> JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return RefPtr<JumpTo>(new JumpTo(duration, position, height, jumps));
}

JumpTo::JumpTo(float duration, const Vec2& position, float height, int jumps)
    : JumpBy(duration, Vec2(), height, jumps), _end(position) {}

RefPtr<Action> JumpTo::clone() const { return create(_duration, _end, _height, _jumps); }

// Passes over JumpBy's version, which would negate a distance that is not known until the start.
RefPtr<FiniteTimeAction> JumpTo::reverse() const { return FiniteTimeAction::reverse(); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Worked out at each start, so a run from another place still ends at _end.
    _delta = _end - target->getPosition();
}

}  // namespace eng
