/*
 * A JumpBy whose distance is derived from an end position when it starts.
 */
#pragma once

#include "engine/scene/actions/JumpBy.h"

namespace eng {

// Hops the node to a position.
class JumpTo : public JumpBy {
public:
    static RefPtr<JumpTo> create(float duration, const Vec2& position, float height, int jumps);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    JumpTo(float duration, const Vec2& position, float height, int jumps);
    // Kept apart from the inherited _delta, which is computed anew from it at each start.
    Vec2 _end;
};

}  // namespace eng
