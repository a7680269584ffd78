/*
 * Makes the target invisible whatever the progress value; the reverse is a new Show, not a return
 * to the earlier state.
 */
#include "engine/scene/actions/Hide.h"

#include "engine/scene/Node.h"
#include "engine/scene/actions/Show.h"

namespace eng {

RefPtr<Hide> Hide::create() { return makeRef<Hide>(); }

RefPtr<Action> Hide::clone() const { return create(); }

RefPtr<FiniteTimeAction> Hide::reverse() const { return Show::create(); }

void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

}  // namespace eng
