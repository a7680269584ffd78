#pragma once

#include "engine/scene/actions/Action.h"

namespace eng {

// Turns the node to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(float duration, float degrees);
    float _end;
    float _start = 0;
    float _delta = 0;
};

}  // namespace eng
