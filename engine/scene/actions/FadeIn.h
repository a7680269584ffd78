#pragma once

#include "engine/scene/actions/Action.h"

namespace eng {

// Fades the node in from transparent to opaque, whatever its opacity was.
class FadeIn : public ActionInterval {
public:
    static RefPtr<FadeIn> create(float duration);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void update(float t) override;

protected:
    explicit FadeIn(float duration);
};

}  // namespace eng
