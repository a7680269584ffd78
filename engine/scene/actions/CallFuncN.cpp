#include "engine/scene/actions/CallFuncN.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    return RefPtr<CallFuncN>(new CallFuncN(std::move(fn)));
}

CallFuncN::CallFuncN(std::function<void(Node*)> fn) : _fn(std::move(fn)) {}

RefPtr<Action> CallFuncN::clone() const { return create(_fn); }

RefPtr<FiniteTimeAction> CallFuncN::reverse() const { return create(_fn); }

void CallFuncN::update(float) {
    // Holds itself and the node: the call may stop this action or remove the node.
    RefPtr<CallFuncN> self(this);
    RefPtr<Node> node(_target);
    if (_fn && node) _fn(node);
}

}  // namespace eng
