#pragma once

#include <functional>
#include <type_traits>

#include "engine/scene/actions/Action.h"

namespace eng {

// Calls a function with the node that runs the action. The member form holds its target object
// while the action exists.
class CallFuncN : public ActionInstant {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> fn);
    template <class T>
    static RefPtr<CallFuncN> create(T* target, void (T::*fn)(Node*)) {
        if constexpr (std::is_base_of_v<Object, T>) {
            // Held by the closure alone: a handle of this frame letting go of the target would look
            // like a possible last release to the optimised build's use-after-free check.
            return create([held = RefPtr<T>(target), fn](Node* node) { (held.get()->*fn)(node); });
        } else {
            return create([target, fn](Node* node) { (target->*fn)(node); });
        }
    }
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void update(float t) override;

protected:
    explicit CallFuncN(std::function<void(Node*)> fn);
    std::function<void(Node*)> _fn;
};

}  // namespace eng
