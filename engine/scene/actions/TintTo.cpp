/*
 * Changes a node's colour evenly from the one it has at the start to a fixed one.
 */
#include "engine/scene/actions/TintTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

namespace {
// Mixes one channel, rounded to the nearest step; a falling one has a negative difference: from
// 200 to 100, t = 0.25 gives 175.
uint8_t mix(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}
}  // namespace

RefPtr<TintTo> TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B{red, green, blue});
}

RefPtr<TintTo> TintTo::create(float duration, const Color3B& color) { return RefPtr<TintTo>(new TintTo(duration, color)); }

TintTo::TintTo(float duration, const Color3B& color) : ActionInterval(duration), _to(color) {}

RefPtr<Action> TintTo::clone() const { return create(_duration, _to); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    // The three channels share the same t, so they reach their ends together.
    if (_target) _target->setColor({mix(_from.r, _to.r, t), mix(_from.g, _to.g, t), mix(_from.b, _to.b, t)});
}

}  // namespace eng
