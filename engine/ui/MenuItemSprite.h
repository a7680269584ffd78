#pragma once

#include <concepts>

#include "engine/ui/MenuItem.h"

namespace eng {

// A menu item made of images: the normal one, the one shown while pressed and the one shown
// while disabled (each optional but the normal one). The item takes the normal image's size;
// colour and opacity cascade to the images.
class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Node* disabled = nullptr,
                                         Callback callback = nullptr);
    template <class T, class Handler>
        requires std::derived_from<T, Handler>
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, T* target, void (Handler::*selector)(Object*)) {
        return create(normal, selected, nullptr, target, selector);
    }
    template <class T, class Handler>
        requires std::derived_from<T, Handler>
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Node* disabled, T* target,
                                         void (Handler::*selector)(Object*)) {
        RefPtr<MenuItemSprite> item = create(normal, selected, disabled);
        item->setCallback(target, selector);
        return item;
    }

    // Sets the callback and the three images, takes the content size from the normal image and
    // switches cascading of colour and opacity on. Always succeeds.
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* getNormalImage() const { return _normalImage.get(); }
    Node* getSelectedImage() const { return _selectedImage.get(); }
    Node* getDisabledImage() const { return _disabledImage.get(); }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImagesVisibility();

    RefPtr<Node> _normalImage;
    RefPtr<Node> _selectedImage;
    RefPtr<Node> _disabledImage;
};

}  // namespace eng
