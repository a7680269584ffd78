#pragma once

#include "engine/ui/Menu.h"

// The menu of a ScrollViewEx: refuses touches outside the scroll view's visible rectangle, so that
// buttons scrolled out of sight cannot be pressed.
class MenuEx : public eng::Menu {
public:
    static eng::RefPtr<MenuEx> create();

    // In window coordinates; an empty rectangle lets every touch through.
    const eng::Rect& getViewRect() const { return _viewRect; }
    void setViewRect(const eng::Rect& rect) { _viewRect = rect; }

    bool onTouchBegan(eng::Touch* touch) override;

private:
    eng::Rect _viewRect;
};
