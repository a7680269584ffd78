/*
 * An instant action that switches a node's visibility off and has Show as its reverse.
 */
#pragma once

#include "engine/scene/actions/Action.h"

namespace eng {

// Hides the node.
class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void update(float t) override;
};

}  // namespace eng
