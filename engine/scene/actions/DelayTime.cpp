/*
 * Lets time pass without touching the node, since the inherited step does the counting.
 */
#include "engine/scene/actions/DelayTime.h"

namespace eng {

RefPtr<DelayTime> DelayTime::create(float duration) { return RefPtr<DelayTime>(new DelayTime(duration)); }

DelayTime::DelayTime(float duration) : ActionInterval(duration) {}

RefPtr<Action> DelayTime::clone() const { return create(_duration); }

// A wait is the same backwards.
RefPtr<FiniteTimeAction> DelayTime::reverse() const { return create(_duration); }

void DelayTime::update(float) {}

}  // namespace eng
