#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/actions/Action.h"

namespace eng {

// Moves the node by a distance. Moves made meanwhile by other actions add up.
class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, const Vec2& delta);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, const Vec2& delta);
    Vec2 _delta;
    Vec2 _start;
    Vec2 _previous;
};

}  // namespace eng
