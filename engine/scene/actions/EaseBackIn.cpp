/*
 * Eases an inner action with a cubic curve that dips below 0 before rising to 1.
 */
#include "engine/scene/actions/EaseBackIn.h"

#include "engine/base/Log.h"
#include "engine/scene/actions/EaseBackOut.h"

namespace eng {

namespace {
constexpr float kOvershoot = 1.70158f;
}

RefPtr<EaseBackIn> EaseBackIn::create(ActionInterval* action) {
    if (!action) {
        log("EaseBackIn::create: no action");
        return nullptr;
    }
    return RefPtr<EaseBackIn>(new EaseBackIn(action));
}

EaseBackIn::EaseBackIn(ActionInterval* action) : ActionEase(action) {}

RefPtr<Action> EaseBackIn::clone() const { return create(clonedInner()); }

RefPtr<FiniteTimeAction> EaseBackIn::reverse() const {
    RefPtr<ActionInterval> back = reversedInner();
    if (!back) return nullptr;
    // EaseBackOut is this curve mirrored in time and value, so the reverse retraces the motion.
    return EaseBackOut::create(back);
}

// The inner action receives negative progress until t is about 0.63; ease(0.5) is about -0.088.
float EaseBackIn::ease(float t) const {
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

}  // namespace eng
