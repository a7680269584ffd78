#pragma once

#include "engine/scene/actions/Action.h"

namespace eng {

// Base of the easing actions: runs an inner action with its progress reshaped by ease(t).
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    ActionInterval* getInnerAction() const { return _inner; }
    // The reshaped progress; ease(0) = 0 and ease(1) = 1.
    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(ActionInterval* action);
    // The reverse of the inner action, as an interval action (nullptr when it has none).
    RefPtr<ActionInterval> reversedInner() const;
    RefPtr<ActionInterval> clonedInner() const;
    RefPtr<ActionInterval> _inner;
};

}  // namespace eng
