#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/actions/Action.h"

namespace eng {

// Changes the node's colour from its present value to a target colour.
class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static RefPtr<TintTo> create(float duration, const Color3B& color);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo(float duration, const Color3B& color);
    Color3B _to;
    Color3B _from;
};

}  // namespace eng
