/*
 * Creates sprite menu items and passes press and release to the optional delegate first, so its
 * handler runs while the base class has not yet reacted to the change.
 */
#include "Ex/MenuItemSpriteEx.h"

#include "Ex/MenuItemSpriteExDelegate.h"

using namespace eng;

RefPtr<MenuItemSpriteEx> MenuItemSpriteEx::create(Node* normal, Node* selected, Node* disabled) {
    RefPtr<MenuItemSpriteEx> item = makeRef<MenuItemSpriteEx>();
    item->initWithNormalSprite(normal, selected, disabled, nullptr);
    return item;
}

void MenuItemSpriteEx::selected() {
    if (_delegate) _delegate->onSelected(this);
    MenuItemSprite::selected();
}

void MenuItemSpriteEx::unselected() {
    if (_delegate) _delegate->onUnselected(this);
    MenuItemSprite::unselected();
}
