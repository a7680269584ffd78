#pragma once

#include "engine/scene/actions/Action.h"

namespace eng {

// Removes the node from its parent (with clean-up unless told otherwise).
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    RefPtr<Action> clone() const override;
    void update(float t) override;

protected:
    explicit RemoveSelf(bool cleanup);
    bool _cleanup;
};

}  // namespace eng
