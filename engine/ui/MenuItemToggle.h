#pragma once

#include <concepts>
#include <vector>

#include "engine/ui/MenuItem.h"

namespace eng {

// A menu item that shows one of its sub-items; each activation advances to the next sub-item
// (wrapping around) and then calls the callback, which reads getSelectedIndex().
class MenuItemToggle : public MenuItem {
public:
    static RefPtr<MenuItemToggle> create(const std::vector<MenuItem*>& items, Callback callback = nullptr);
    template <class T, class Handler>
        requires std::derived_from<T, Handler>
    static RefPtr<MenuItemToggle> create(T* target, void (Handler::*selector)(Object*), const std::vector<MenuItem*>& items) {
        RefPtr<MenuItemToggle> toggle = create(items);
        toggle->setCallback(target, selector);
        return toggle;
    }
    MenuItemToggle();

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return _subItems; }
    unsigned getSelectedIndex() const { return _selectedIndex; }
    // Shows the sub-item at index; the toggle takes its size. An index out of range is logged
    // and ignored.
    void setSelectedIndex(unsigned index);
    MenuItem* getSelectedItem() const;

    void selected() override;
    void unselected() override;
    void activate() override;
    void setEnabled(bool enabled) override;

private:
    void showSubItem(unsigned index);

    std::vector<RefPtr<MenuItem>> _subItems;
    unsigned _selectedIndex = 0;
    MenuItem* _shown = nullptr;  // the sub-item now a child
};

}  // namespace eng
