/*
 * Scales a node evenly on both axes from the scale it has at the start to fixed end values.
 */
#include "engine/scene/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), _endX(scaleX), _endY(scaleY) {}

RefPtr<Action> ScaleTo::clone() const { return create(_duration, _endX, _endY); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a second run goes from the scale the node then has. From 2 to an end
    // of 0.5 the delta is -1.5.
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}

void ScaleTo::update(float t) {
    if (!_target) return;
    _target->setScale(_startX + _deltaX * t, _startY + _deltaY * t);
}

}  // namespace eng
