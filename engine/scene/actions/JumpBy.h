#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/actions/Action.h"

namespace eng {

// Moves the node by a distance in a number of parabolic hops of the given height.
// Moves made meanwhile by other actions add up.
class JumpBy : public ActionInterval {
public:
    static RefPtr<JumpBy> create(float duration, const Vec2& delta, float height, int jumps);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy(float duration, const Vec2& delta, float height, int jumps);
    Vec2 _delta;
    float _height;
    int _jumps;
    Vec2 _start;
    Vec2 _previous;
};

}  // namespace eng
