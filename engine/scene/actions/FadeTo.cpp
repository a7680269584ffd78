/*
 * Fades a node's opacity evenly from the value it has at the start to a fixed end value.
 */
#include "engine/scene/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return RefPtr<FadeTo>(new FadeTo(duration, opacity)); }

FadeTo::FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), _to(opacity) {}

RefPtr<Action> FadeTo::clone() const { return create(_duration, _to); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    float opacity = _from + (static_cast<float>(_to) - _from) * t;
    // Rounds to the nearest whole step: from 255 to 0, t = 0.5 gives 127.5, which is set as 128.
    _target->setOpacity(static_cast<uint8_t>(std::lround(opacity)));
}

}  // namespace eng
