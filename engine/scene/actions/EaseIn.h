/*
 * Declares an easing shaped by a single exponent, which clone() copies and reverse() inverts.
 */
#pragma once

#include "engine/scene/actions/ActionEase.h"

namespace eng {

// Starts slowly: progress t^rate.
class EaseIn : public ActionEase {
public:
    static RefPtr<EaseIn> create(ActionInterval* action, float rate);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    float ease(float t) const override;
    float getRate() const { return _rate; }

protected:
    EaseIn(ActionInterval* action, float rate);
    // Above 1 starts slowly, 1 is linear.
    float _rate;
};

}  // namespace eng
