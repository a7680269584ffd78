#pragma once

#include "engine/scene/actions/Action.h"

namespace eng {

// Runs an action a number of times, each run starting where the last one ended.
class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(FiniteTimeAction* action, unsigned times);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Repeat(FiniteTimeAction* action, unsigned times);
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times;
    unsigned _done = 0;
    bool _innerRunning = false;
};

}  // namespace eng
