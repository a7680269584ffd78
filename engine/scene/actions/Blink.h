#pragma once

#include "engine/scene/actions/Action.h"

namespace eng {

// Hides and shows the node a number of times; its visibility is restored when it stops.
class Blink : public ActionInterval {
public:
    static RefPtr<Blink> create(float duration, int times);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Blink(float duration, int times);
    int _times;
    bool _originalVisible = true;
};

}  // namespace eng
