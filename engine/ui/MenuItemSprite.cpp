/*
 * Stacks up to three image nodes at the item's lower-left corner and shows at most one of them by
 * switching visibility. The image setters go through replaceImage, which swaps the child and then
 * matches visibility to the enabled state. The pressed look comes only from selected() and lasts
 * until unselected(), setEnabled() or an image swap resets it.
 */
#include "engine/ui/MenuItemSprite.h"

namespace eng {

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    RefPtr<MenuItemSprite> item = makeRef<MenuItemSprite>();
    item->initWithNormalSprite(normal, selected, disabled, std::move(callback));
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback) {
    setCallback(std::move(callback));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (normal) setContentSize(normal->getContentSize());
    return true;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normalImage, image);
    if (image) setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(_disabledImage, image);
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    // Setting the node already in the slot leaves the child and the visibility as they are.
    if (slot.get() == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        // The image's lower-left corner goes on the item's origin, so the normal image covers the
        // content rectangle that containsWorldPoint tests.
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    // Without a normal image the look stays as it is, though isSelected() already returns true.
    if (!_normalImage) return;
    if (_disabledImage) _disabledImage->setVisible(false);
    if (_selectedImage) {
        _normalImage->setVisible(false);
        _selectedImage->setVisible(true);
    } else {
        _normalImage->setVisible(true);
    }
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // A disabled item that has no disabled image keeps showing the normal one.
    bool showDisabled = !isEnabled() && _disabledImage;
    if (_normalImage) _normalImage->setVisible(!showDisabled);
    if (_selectedImage) _selectedImage->setVisible(false);
    if (_disabledImage) _disabledImage->setVisible(showDisabled);
}

}  // namespace eng
