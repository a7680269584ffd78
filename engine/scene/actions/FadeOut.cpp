/*
 * Sets the node's opacity from the progress still to come, with FadeIn as its reverse.
 */
#include "engine/scene/actions/FadeOut.h"

#include <cmath>

#include "engine/scene/actions/FadeIn.h"
#include "engine/scene/Node.h"

namespace eng {

RefPtr<FadeOut> FadeOut::create(float duration) { return RefPtr<FadeOut>(new FadeOut(duration)); }

FadeOut::FadeOut(float duration) : ActionInterval(duration) {}

RefPtr<Action> FadeOut::clone() const { return create(_duration); }

RefPtr<FiniteTimeAction> FadeOut::reverse() const { return FadeIn::create(_duration); }

void FadeOut::update(float t) {
    // Rounds to the nearest step: t = 0.25 gives 191.25, stored as 191, and t = 1 gives 0.
    if (_target) _target->setOpacity(static_cast<uint8_t>(std::lround(255 * (1 - t))));
}

}  // namespace eng
