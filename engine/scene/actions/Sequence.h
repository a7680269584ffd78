#pragma once

#include <vector>

#include "engine/scene/actions/Action.h"

namespace eng {

// Runs actions one after the other. An action starts in the frame where the one before it ends,
// with the time left over; instant actions run in that same step.
class Sequence : public ActionInterval {
public:
    template <class... Actions>
    static RefPtr<Sequence> create(const Actions&... actions) {
        return createWithArray({RefPtr<FiniteTimeAction>(actions)...});
    }
    static RefPtr<Sequence> createWithArray(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return _actions; }

protected:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<double> _ends;  // end time of each action within the sequence
    size_t _current = 0;
    bool _currentStarted = false;
};

}  // namespace eng
