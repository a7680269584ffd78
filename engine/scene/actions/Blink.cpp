#include "engine/scene/actions/Blink.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

RefPtr<Blink> Blink::create(float duration, int times) { return RefPtr<Blink>(new Blink(duration, times)); }

Blink::Blink(float duration, int times) : ActionInterval(duration), _times(std::max(1, times)) {}

RefPtr<Action> Blink::clone() const { return create(_duration, _times); }

RefPtr<FiniteTimeAction> Blink::reverse() const { return create(_duration, _times); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

// Each of the blinks is hidden for its first half and shown for its second half.
void Blink::update(float t) {
    if (!_target) return;
    float slice = 1.0f / _times;
    float m = std::fmod(t, slice);
    _target->setVisible(m > slice / 2);
}

void Blink::stop() {
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

}  // namespace eng
