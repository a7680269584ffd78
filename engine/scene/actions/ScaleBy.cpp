/*
 * Multiplies a node's scale by factors, using ScaleTo's fields and update() with other deltas.
 */
#include "engine/scene/actions/ScaleBy.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<ScaleBy> ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

RefPtr<ScaleBy> ScaleBy::create(float duration, float scaleX, float scaleY) {
    return RefPtr<ScaleBy>(new ScaleBy(duration, scaleX, scaleY));
}

ScaleBy::ScaleBy(float duration, float scaleX, float scaleY) : ScaleTo(duration, scaleX, scaleY) {}

RefPtr<Action> ScaleBy::clone() const { return create(_duration, _endX, _endY); }

RefPtr<FiniteTimeAction> ScaleBy::reverse() const { return create(_duration, 1 / _endX, 1 / _endY); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Must follow the base start, which reads the start scale and sets deltas for an absolute end.
    // Here _endX is a factor: from 2 with factor 3 the delta is 4, ending at 6.
    _deltaX = _startX * _endX - _startX;
    _deltaY = _startY * _endY - _startY;
}

}  // namespace eng
