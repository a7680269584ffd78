/*
 * Makes the target visible whatever the progress value; the reverse is a new Hide, even if the
 * node was visible before.
 */
#include "engine/scene/actions/Show.h"

#include "engine/scene/actions/Hide.h"
#include "engine/scene/Node.h"

namespace eng {

RefPtr<Show> Show::create() { return makeRef<Show>(); }

RefPtr<Action> Show::clone() const { return create(); }

RefPtr<FiniteTimeAction> Show::reverse() const { return Hide::create(); }

void Show::update(float) {
    if (_target) _target->setVisible(true);
}

}  // namespace eng
