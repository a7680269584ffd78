/*
 * Holds a list of sub-items but keeps only the current one as a child, so the toggle looks like
 * that item and has its size. Changes of index end in showSubItem, which swaps the child; presses
 * are passed on to the current sub-item and the enabled state to the whole list.
 */
#include "engine/ui/MenuItemToggle.h"

#include "engine/base/Log.h"

namespace eng {

RefPtr<MenuItemToggle> MenuItemToggle::create(const std::vector<MenuItem*>& items, Callback callback) {
    RefPtr<MenuItemToggle> toggle = makeRef<MenuItemToggle>();
    for (MenuItem* item : items) toggle->addSubItem(item);
    toggle->setCallback(std::move(callback));
    return toggle;
}

MenuItemToggle::MenuItemToggle() {
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    _subItems.emplace_back(item);
    // The first item is shown at once, so index 0 is valid as soon as the list has an entry.
    if (_subItems.size() == 1) showSubItem(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return _selectedIndex < _subItems.size() ? _subItems[_selectedIndex].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= _subItems.size()) {
        log("MenuItemToggle::setSelectedIndex: %u - out of range (%zu items)", index, _subItems.size());
        return;
    }
    showSubItem(index);
}

void MenuItemToggle::showSubItem(unsigned index) {
    _selectedIndex = index;
    MenuItem* item = _subItems[index];
    // The same item may be listed twice; then the index moves on and the child stays.
    if (_shown == item) return;
    // No cleanup, since the item stays in _subItems, which keeps it alive, and may be shown again.
    if (_shown) removeChild(_shown, false);
    _shown = item;
    Size size = item->getContentSize();
    setContentSize(size);
    // Items have their anchor in the middle by default, so an 80 x 40 item goes to (40, 20) to
    // fill the toggle.
    item->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(item);
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::activate() {
    // The index advances before the callback runs, so the callback reads the new one. With three
    // items, index 2 goes to (2 + 1) % 3 = 0.
    if (isEnabled() && !_subItems.empty()) showSubItem((_selectedIndex + 1) % _subItems.size());
    MenuItem::activate();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (const RefPtr<MenuItem>& item : _subItems) item->setEnabled(enabled);
}

}  // namespace eng
