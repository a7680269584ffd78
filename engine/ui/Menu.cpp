/*
 * Lays out items in a row or column and turns touches into item presses. A touch that begins on an
 * item sets _tracking; moves then pass the selection to the item under the touch, or to none, and
 * the end activates the one still selected. _selectedItem may thus be empty while a touch is
 * tracked. Cancelling, disabling touches and onExit() drop the press without activating.
 */
#include "engine/ui/Menu.h"

#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/ui/MenuItem.h"

namespace eng {

RefPtr<Menu> Menu::create() {
    return makeRef<Menu>();
}

RefPtr<Menu> Menu::createWithItems(const std::vector<MenuItem*>& items) {
    RefPtr<Menu> menu = create();
    for (MenuItem* item : items) menu->addChild(item);
    return menu;
}

Menu::Menu() {
    Size win = Director::getInstance().getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(win);
    setPosition(Vec2(win.width / 2, win.height / 2));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    _touchPriority = kMenuHandlerPriority;
    _swallowsTouches = true;
    setTouchEnabled(true);
}

void Menu::alignItemsHorizontally() {
    alignItemsHorizontallyWithPadding(kMenuDefaultPadding);
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<RefPtr<Node>>& children = getChildren();
    // Starts one padding short because the loop adds one per child: widths 40 and 60 with padding
    // 10 give 110, so the row runs from -55 to 55.
    float width = -padding;
    for (const RefPtr<Node>& child : children) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (const RefPtr<Node>& child : children) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2, 0));
        x += w + padding;
    }
}

void Menu::alignItemsVertically() {
    alignItemsVerticallyWithPadding(kMenuDefaultPadding);
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<RefPtr<Node>>& children = getChildren();
    float height = -padding;
    for (const RefPtr<Node>& child : children) height += child->getContentSize().height * child->getScaleY() + padding;
    // Works downwards from the top, so the first child is highest: two heights of 20 with padding
    // 10 put the centres at 15 and -15.
    float y = height / 2;
    for (const RefPtr<Node>& child : children) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::setTouchEnabled(bool enabled) {
    if (!enabled) releasePress();
    Layer::setTouchEnabled(enabled);
}

void Menu::removeChild(Node* child, bool cleanup) {
    // _tracking stays set, so the touch can still slide onto another item.
    if (child && child == _selectedItem.get()) _selectedItem.reset();
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildren(bool cleanup) {
    _selectedItem.reset();
    Layer::removeAllChildren(cleanup);
}

void Menu::onExit() {
    releasePress();
    Layer::onExit();
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    Vec2 location = touch->getLocation();
    const std::vector<RefPtr<Node>>& children = getChildren();
    // Goes from the last child to the first, so where items overlap the later one wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        MenuItem* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(location)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // Only one touch is followed at a time; a second is refused until the first ends.
    if (_tracking || !_enabled || !isVisibleOnStage()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    _tracking = true;
    selectItem(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!_tracking) return;
    MenuItem* item = itemForTouch(touch);
    if (item != _selectedItem.get()) selectItem(item);
}

void Menu::onTouchEnded(Touch*) {
    if (!_tracking) return;
    // This reference keeps the item alive through both calls below, even if they take it out of
    // the menu.
    RefPtr<MenuItem> item = _selectedItem;
    _selectedItem.reset();
    _tracking = false;
    if (!item) return;
    // The activation may remove this menu: nothing of it is touched afterwards.
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled(Touch*) {
    releasePress();
}

void Menu::selectItem(MenuItem* item) {
    // Holds the old item, since _selectedItem changes before unselected() is called on it.
    RefPtr<MenuItem> previous = _selectedItem;
    _selectedItem = item;
    if (previous) previous->unselected();
    if (item) item->selected();
}

void Menu::releasePress() {
    RefPtr<MenuItem> item = _selectedItem;
    _selectedItem.reset();
    _tracking = false;
    if (item) item->unselected();
}

}  // namespace eng
