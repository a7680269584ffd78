/*
 * Sets the node's opacity straight from the progress, with FadeOut as its reverse.
 */
#include "engine/scene/actions/FadeIn.h"

#include <cmath>

#include "engine/scene/actions/FadeOut.h"
#include "engine/scene/Node.h"

namespace eng {

RefPtr<FadeIn> FadeIn::create(float duration) { return RefPtr<FadeIn>(new FadeIn(duration)); }

FadeIn::FadeIn(float duration) : ActionInterval(duration) {}

RefPtr<Action> FadeIn::clone() const { return create(_duration); }

RefPtr<FiniteTimeAction> FadeIn::reverse() const { return FadeOut::create(_duration); }

void FadeIn::update(float t) {
    // Rounds to the nearest step instead of cutting off: t = 0.5 gives 127.5, stored as 128.
    if (_target) _target->setOpacity(static_cast<uint8_t>(std::lround(255 * t)));
}

}  // namespace eng
