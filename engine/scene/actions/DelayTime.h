/*
 * Declares an interval action whose update does nothing, so that its duration is all it adds to a
 * sequence.
 */
#pragma once

#include "engine/scene/actions/Action.h"

namespace eng {

// Waits.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void update(float t) override;

protected:
    explicit DelayTime(float duration);
};

}  // namespace eng
