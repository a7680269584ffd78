/*
 * Declares a sprite menu item with two additions: a delegate for press and release, and
 * type-checked creation with a member function as callback. The create templates funnel into the
 * initWithNormalSprite template, which sets up the base item without a callback and then attaches
 * target and selector.
 */
#pragma once

#include <concepts>

#include "engine/ui/MenuItemSprite.h"

class MenuItemSpriteExDelegate;

// A sprite menu item that tells a delegate of press and release before changing its own image.
class MenuItemSpriteEx : public eng::MenuItemSprite {
public:
    static eng::RefPtr<MenuItemSpriteEx> create(eng::Node* normal, eng::Node* selected, eng::Node* disabled = nullptr);
    // Handler may be a base class of T, so a selector inherited by the target's class is accepted
    // without a cast.
    template <class T, class Handler>
        requires std::derived_from<T, Handler>
    static eng::RefPtr<MenuItemSpriteEx> create(eng::Node* normal, eng::Node* selected, eng::Node* disabled, T* target,
                                                void (Handler::*selector)(eng::Object*)) {
        eng::RefPtr<MenuItemSpriteEx> item = eng::makeRef<MenuItemSpriteEx>();
        item->initWithNormalSprite(normal, selected, disabled, target, selector);
        return item;
    }
    template <class T, class Handler>
        requires std::derived_from<T, Handler>
    static eng::RefPtr<MenuItemSpriteEx> create(eng::Node* normal, eng::Node* selected, T* target,
                                                void (Handler::*selector)(eng::Object*)) {
        return create(normal, selected, nullptr, target, selector);
    }

    using eng::MenuItemSprite::initWithNormalSprite;
    // The four-argument call picks the base class overload, which the using declaration keeps
    // visible beside this template.
    template <class T, class Handler>
        requires std::derived_from<T, Handler>
    bool initWithNormalSprite(eng::Node* normal, eng::Node* selected, eng::Node* disabled, T* target,
                              void (Handler::*selector)(eng::Object*)) {
        bool done = initWithNormalSprite(normal, selected, disabled, nullptr);
        setCallback(target, selector);
        return done;
    }

    virtual MenuItemSpriteExDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(MenuItemSpriteExDelegate* delegate) { _delegate = delegate; }

    void selected() override;
    void unselected() override;

private:
    // Not owned: whoever sets the delegate must clear it before the delegate is destroyed.
    MenuItemSpriteExDelegate* _delegate = nullptr;
};
