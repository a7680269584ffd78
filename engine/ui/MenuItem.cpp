#include "engine/ui/MenuItem.h"

namespace eng {

RefPtr<MenuItem> MenuItem::create(Callback callback) {
    RefPtr<MenuItem> item = makeRef<MenuItem>();
    item->setCallback(std::move(callback));
    return item;
}

MenuItem::MenuItem() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // The callback may remove the item or replace its own callback while it runs.
    RefPtr<MenuItem> hold(this);
    Callback callback = _callback;
    callback(this);
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

}  // namespace eng
