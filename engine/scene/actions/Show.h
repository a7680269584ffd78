#pragma once

#include "engine/scene/actions/Action.h"

namespace eng {

// Makes the node visible.
class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void update(float t) override;
};

}  // namespace eng
