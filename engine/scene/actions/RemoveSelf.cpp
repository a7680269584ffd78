#include "engine/scene/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) { return RefPtr<RemoveSelf>(new RemoveSelf(cleanup)); }

RemoveSelf::RemoveSelf(bool cleanup) : _cleanup(cleanup) {}

RefPtr<Action> RemoveSelf::clone() const { return create(_cleanup); }

void RemoveSelf::update(float) {
    // Clean-up stops this very action: keep the node until the call returns.
    RefPtr<Node> node(_target);
    if (node) node->removeFromParentAndCleanup(_cleanup);
}

}  // namespace eng
