#pragma once

#include "engine/scene/actions/Action.h"

namespace eng {

// Fades the node out from opaque to transparent, whatever its opacity was.
class FadeOut : public ActionInterval {
public:
    static RefPtr<FadeOut> create(float duration);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void update(float t) override;

protected:
    explicit FadeOut(float duration);
};

}  // namespace eng
