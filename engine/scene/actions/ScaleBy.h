#pragma once

#include "engine/scene/actions/ScaleTo.h"

namespace eng {

// Multiplies the node's scale by a factor, uniformly or per axis.
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float scale);
    static RefPtr<ScaleBy> create(float duration, float scaleX, float scaleY);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    ScaleBy(float duration, float scaleX, float scaleY);
};

}  // namespace eng
