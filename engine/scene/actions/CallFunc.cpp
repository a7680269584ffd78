#include "engine/scene/actions/CallFunc.h"

namespace eng {

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) { return RefPtr<CallFunc>(new CallFunc(std::move(fn))); }

CallFunc::CallFunc(std::function<void()> fn) : _fn(std::move(fn)) {}

RefPtr<Action> CallFunc::clone() const { return create(_fn); }

RefPtr<FiniteTimeAction> CallFunc::reverse() const { return create(_fn); }

void CallFunc::update(float) {
    // Holds itself: the call may stop the sequence that owns this action.
    RefPtr<CallFunc> self(this);
    if (_fn) _fn();
}

}  // namespace eng
