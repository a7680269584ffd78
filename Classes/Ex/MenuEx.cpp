/*
 * Turns away a touch outside the view rectangle before the base menu sees it; zero width or height
 * disables the check.
 */
#include "Ex/MenuEx.h"

#include "engine/scene/Touch.h"

using namespace eng;

RefPtr<MenuEx> MenuEx::create() {
    return makeRef<MenuEx>();
}

bool MenuEx::onTouchBegan(Touch* touch) {
    bool hasViewRect = _viewRect.size.width != 0 && _viewRect.size.height != 0;
    if (hasViewRect && !_viewRect.containsPoint(touch->getLocation())) return false;
    return Menu::onTouchBegan(touch);
}
