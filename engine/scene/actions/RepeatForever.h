#pragma once

#include "engine/scene/actions/Action.h"

namespace eng {

// Runs an action again and again, each run starting where the last one ended; never done.
class RepeatForever : public ActionInterval {
public:
    static RefPtr<RepeatForever> create(ActionInterval* action);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;

    ActionInterval* getInnerAction() const { return _inner; }

protected:
    explicit RepeatForever(ActionInterval* action);
    RefPtr<ActionInterval> _inner;
};

}  // namespace eng
