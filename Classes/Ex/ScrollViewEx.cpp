#include "Ex/ScrollViewEx.h"

#include "Ex/MenuEx.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"

using namespace eng;

RefPtr<ScrollViewEx> ScrollViewEx::create() {
    RefPtr<ScrollViewEx> view = makeRef<ScrollViewEx>();
    view->initWithViewSize(Director::getInstance().getWinSize());
    return view;
}

ScrollViewEx::ScrollViewEx() {
    _touchPriority = kTouchPriority;
    _swallowsTouches = true;
}

void ScrollViewEx::setMenu(Menu* menu) {
    _menu = menu;
    if (MenuEx* menuEx = dynamic_cast<MenuEx*>(menu)) menuEx->setViewRect(getViewRect());
}

void ScrollViewEx::endContentAt(float bottom) {
    Node* container = getContainer();
    if (!container) return;
    for (const RefPtr<Node>& child : container->getChildren())
        child->setPositionY(child->getPositionY() - bottom);
    Size size = container->getContentSize();
    size.height -= bottom;
    container->setContentSize(size);
    setContentOffset(minContainerOffset());
}

bool ScrollViewEx::isNearTouchStart(const Touch* touch) const {
    return _touchStartInView.distance(touch->getLocationInView()) < kMenuTouchRadius;
}

void ScrollViewEx::cancelMenuTouch(Touch* touch) {
    _menuTouched = false;
    _menu->onTouchCancelled(touch);
}

bool ScrollViewEx::onTouchBegan(Touch* touch) {
    bool pressBegun = _menu && !_menuTouched && _menu->onTouchBegan(touch);
    if (pressBegun) _menuTouched = true;
    if (!ScrollView::onTouchBegan(touch)) {
        // A touch the view does not take brings no end: a press it began must not wait for one.
        // A press of an earlier finger that the view still tracks goes on, measured from where
        // that finger came down.
        if (pressBegun) cancelMenuTouch(touch);
        return false;
    }
    _touchStartInView = touch->getLocationInView();
    return true;
}

void ScrollViewEx::onTouchMoved(Touch* touch) {
    if (_menu && _menuTouched) {
        if (isNearTouchStart(touch))
            _menu->onTouchMoved(touch);
        else
            cancelMenuTouch(touch);
    }
    ScrollView::onTouchMoved(touch);
}

void ScrollViewEx::onTouchEnded(Touch* touch) {
    // A button's callback may remove this view from the stage.
    RefPtr<ScrollViewEx> hold(this);
    if (_menu && _menuTouched) {
        _menuTouched = false;
        if (isNearTouchStart(touch))
            _menu->onTouchEnded(touch);
        else
            _menu->onTouchCancelled(touch);
    }
    ScrollView::onTouchEnded(touch);
}

void ScrollViewEx::onTouchCancelled(Touch* touch) {
    if (_menu && _menuTouched) cancelMenuTouch(touch);
    ScrollView::onTouchCancelled(touch);
}

void ScrollViewEx::onExit() {
    _menuTouched = false;
    ScrollView::onExit();
}
