#pragma once

#include "engine/scene/actions/ActionEase.h"

namespace eng {

// Overshoots the end a little and settles back (overshoot 1.70158).
class EaseBackOut : public ActionEase {
public:
    static RefPtr<EaseBackOut> create(ActionInterval* action);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    float ease(float t) const override;

protected:
    explicit EaseBackOut(ActionInterval* action);
};

}  // namespace eng
