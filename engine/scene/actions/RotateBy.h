#pragma once

#include "engine/scene/actions/Action.h"

namespace eng {

// Turns the node by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float duration, float degrees);
    float _delta;
    float _start = 0;
};

}  // namespace eng
