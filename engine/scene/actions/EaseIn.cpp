/*
 * Eases an inner action by raising its progress to the power of the rate.
 */
#include "engine/scene/actions/EaseIn.h"

#include <cmath>

#include "engine/base/Log.h"

namespace eng {

RefPtr<EaseIn> EaseIn::create(ActionInterval* action, float rate) {
    if (!action) {
        log("EaseIn::create: no action");
        return nullptr;
    }
    return RefPtr<EaseIn>(new EaseIn(action, rate));
}

EaseIn::EaseIn(ActionInterval* action, float rate) : ActionEase(action), _rate(rate) {}

RefPtr<Action> EaseIn::clone() const { return create(clonedInner(), _rate); }

RefPtr<FiniteTimeAction> EaseIn::reverse() const {
    RefPtr<ActionInterval> back = reversedInner();
    // Without a reversed inner action there is nothing to wrap.
    if (!back) return nullptr;
    // A rate of 2 becomes 0.5, so the reverse starts quickly.
    return create(back, 1 / _rate);
}

// With rate 2, half the time gives 0.25 of the progress.
float EaseIn::ease(float t) const { return std::pow(t, _rate); }

}  // namespace eng
