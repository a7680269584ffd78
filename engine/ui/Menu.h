#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace eng {

// Touch priority of plain menus: ahead of the screens (0), behind pop-up menus.
constexpr int kMenuHandlerPriority = -128;
constexpr float kMenuDefaultPadding = 5;

// A layer holding menu items as children. A press selects the enabled, visible item under the
// finger; sliding off unselects it, sliding onto another item (or back) selects that one; lifting
// the finger over the selected item activates it. The menu swallows the touches it takes and
// follows one touch at a time. Like every layer it places its lower-left corner at its position
// and is window-sized; it starts centred in the window, so items at (0, 0) sit at the centre.
class Menu : public Layer {
public:
    static RefPtr<Menu> create();
    static RefPtr<Menu> createWithItems(const std::vector<MenuItem*>& items);
    Menu();

    // A disabled menu takes no new touches (its items keep their look).
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    void setHandlerPriority(int priority) { setTouchPriority(priority); }
    MenuItem* getSelectedItem() const { return _selectedItem.get(); }

    // Side by side (or one above the other), centred on the menu's origin.
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);

    // Switching touches off while a press is held releases that press.
    void setTouchEnabled(bool enabled) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    void onExit() override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    // The topmost enabled, visible item under the touch, or nullptr.
    MenuItem* itemForTouch(const Touch* touch) const;
    void selectItem(MenuItem* item);
    void releasePress();

    bool _enabled = true;
    bool _tracking = false;
    RefPtr<MenuItem> _selectedItem;
};

}  // namespace eng
