/*
 * A MoveBy that works out its distance from an end position when it starts.
 */
#pragma once

#include "engine/scene/actions/MoveBy.h"

namespace eng {

// Moves the node to a position.
class MoveTo : public MoveBy {
public:
    static RefPtr<MoveTo> create(float duration, const Vec2& position);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    MoveTo(float duration, const Vec2& position);
    // The source for _delta at each start; clone() copies this, not the distance.
    Vec2 _end;
};

}  // namespace eng
