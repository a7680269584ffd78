/*
 * Eases an inner action by raising its progress to the inverse of the rate.
 */
#include "engine/scene/actions/EaseOut.h"

#include <cmath>

#include "engine/base/Log.h"

namespace eng {

RefPtr<EaseOut> EaseOut::create(ActionInterval* action, float rate) {
    if (!action) {
        log("EaseOut::create: no action");
        return nullptr;
    }
    return RefPtr<EaseOut>(new EaseOut(action, rate));
}

EaseOut::EaseOut(ActionInterval* action, float rate) : ActionEase(action), _rate(rate) {}

RefPtr<Action> EaseOut::clone() const { return create(clonedInner(), _rate); }

RefPtr<FiniteTimeAction> EaseOut::reverse() const {
    RefPtr<ActionInterval> back = reversedInner();
    // Without a reversed inner action there is nothing to wrap.
    if (!back) return nullptr;
    // A rate of 2 becomes 0.5, which makes the exponent 2.
    return create(back, 1 / _rate);
}

// With rate 2, a quarter of the time gives half the progress.
float EaseOut::ease(float t) const { return std::pow(t, 1 / _rate); }

}  // namespace eng
