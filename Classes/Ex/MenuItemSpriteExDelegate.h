#pragma once

namespace eng {
class MenuItemSprite;
}

// Told when the finger presses a MenuItemSpriteEx and when it leaves it.
class MenuItemSpriteExDelegate {
public:
    virtual ~MenuItemSpriteExDelegate() = default;
    virtual void onSelected(eng::MenuItemSprite*) {}
    virtual void onUnselected(eng::MenuItemSprite*) {}
};
