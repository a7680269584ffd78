/*
 * Eases an inner action with a cubic curve that rises above 1 and comes back to it.
 */
#include "engine/scene/actions/EaseBackOut.h"

#include "engine/base/Log.h"
#include "engine/scene/actions/EaseBackIn.h"

namespace eng {

namespace {
constexpr float kOvershoot = 1.70158f;
}

RefPtr<EaseBackOut> EaseBackOut::create(ActionInterval* action) {
    if (!action) {
        log("EaseBackOut::create: no action");
        return nullptr;
    }
    return RefPtr<EaseBackOut>(new EaseBackOut(action));
}

EaseBackOut::EaseBackOut(ActionInterval* action) : ActionEase(action) {}

RefPtr<Action> EaseBackOut::clone() const { return create(clonedInner()); }

RefPtr<FiniteTimeAction> EaseBackOut::reverse() const {
    RefPtr<ActionInterval> back = reversedInner();
    if (!back) return nullptr;
    // EaseBackIn mirrors this curve, so the pull back at its start retraces the overshoot.
    return EaseBackIn::create(back);
}

// The inner action receives progress above 1 once t passes about 0.37; ease(0.5) is about 1.088.
float EaseBackOut::ease(float t) const {
    float u = t - 1;
    return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
}

}  // namespace eng
