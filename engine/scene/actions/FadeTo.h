#pragma once

#include <cstdint>

#include "engine/scene/actions/Action.h"

namespace eng {

// Changes the node's opacity from its present value to a target value.
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity);
    uint8_t _to;
    uint8_t _from = 255;
};

}  // namespace eng
