/*
 * Declares an easing shaped by a single rate, which clone() copies and reverse() inverts.
 */
#pragma once

#include "engine/scene/actions/ActionEase.h"

namespace eng {

// Ends slowly: progress t^(1/rate).
class EaseOut : public ActionEase {
public:
    static RefPtr<EaseOut> create(ActionInterval* action, float rate);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    float ease(float t) const override;
    float getRate() const { return _rate; }

protected:
    EaseOut(ActionInterval* action, float rate);
    // Above 1 ends slowly, 1 is linear.
    float _rate;
};

}  // namespace eng
