#pragma once

#include "engine/scene/actions/Action.h"

namespace eng {

// Scales the node to a scale, uniformly or per axis.
class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY);
    float _endX, _endY;
    float _startX = 1, _startY = 1;
    float _deltaX = 0, _deltaY = 0;
};

}  // namespace eng
