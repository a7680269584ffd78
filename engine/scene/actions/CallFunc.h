#pragma once

#include <functional>
#include <type_traits>

#include "engine/scene/actions/Action.h"

namespace eng {

// Calls a function. The member form holds its target object while the action exists.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    template <class T>
    static RefPtr<CallFunc> create(T* target, void (T::*fn)()) {
        if constexpr (std::is_base_of_v<Object, T>) {
            // Held by the closure alone: a handle of this frame letting go of the target would look
            // like a possible last release to the optimised build's use-after-free check.
            return create([held = RefPtr<T>(target), fn] { (held.get()->*fn)(); });
        } else {
            return create([target, fn] { (target->*fn)(); });
        }
    }
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    void update(float t) override;

protected:
    explicit CallFunc(std::function<void()> fn);
    std::function<void()> _fn;
};

}  // namespace eng
