#pragma once

#include "engine/scene/actions/ActionEase.h"

namespace eng {

// Pulls back a little before it starts (overshoot 1.70158).
class EaseBackIn : public ActionEase {
public:
    static RefPtr<EaseBackIn> create(ActionInterval* action);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    float ease(float t) const override;

protected:
    explicit EaseBackIn(ActionInterval* action);
};

}  // namespace eng
