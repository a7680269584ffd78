#pragma once

#include <vector>

#include "engine/scene/actions/Action.h"

namespace eng {

// Runs actions together; it lasts as long as the longest. Each action stops when it ends.
class Spawn : public ActionInterval {
public:
    template <class... Actions>
    static RefPtr<Spawn> create(const Actions&... actions) {
        return createWithArray({RefPtr<FiniteTimeAction>(actions)...});
    }
    static RefPtr<Spawn> createWithArray(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<bool> _running;
};

}  // namespace eng
