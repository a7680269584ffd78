#pragma once

#include "Ex/TouchPriority.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"

// A scroll view whose content holds a menu: a touch presses the button under it only while the
// finger stays within kMenuTouchRadius of where it came down; beyond that the press is cancelled
// and the gesture only scrolls. Takes touches ahead of the screens' menus and swallows them.
class ScrollViewEx : public eng::ScrollView {
public:
    static constexpr int kTouchPriority = TouchPriority::kModal;
    static constexpr float kMenuTouchRadius = 10.0f;

    static eng::RefPtr<ScrollViewEx> create();
    ScrollViewEx();

    // Stores the menu; a MenuEx gets the current visible rectangle.
    void setMenu(eng::Menu* menu);
    // For a list laid out from the container's top down: the content ends at `bottom` (container
    // coordinates). The container is cut there, its children moved down with it, so that
    // scrolling stops at the last row instead of running on into the empty rest of the
    // container; the view shows the content's top.
    void endContentAt(float bottom);
    eng::Menu* getMenu() const { return _menu.get(); }

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
    // Leaving the stage ends the current touch (the menu releases its press on its own exit).
    void onExit() override;

private:
    bool isNearTouchStart(const eng::Touch* touch) const;
    void cancelMenuTouch(eng::Touch* touch);

    eng::Vec2 _touchStartInView;
    eng::RefPtr<eng::Menu> _menu;
    bool _menuTouched = false;
};
