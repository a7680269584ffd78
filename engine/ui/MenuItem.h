#pragma once

#include <concepts>
#include <functional>

#include "engine/scene/Node.h"

namespace eng {

// A pressable entry of a Menu. The menu selects it while a finger is on it and activates it when
// the finger lifts over it; activation calls the callback with the item as sender.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Object* sender)>;

    static RefPtr<MenuItem> create(Callback callback = nullptr);
    template <class T, class Handler>
        requires std::derived_from<T, Handler>
    static RefPtr<MenuItem> create(T* target, void (Handler::*selector)(Object*)) {
        RefPtr<MenuItem> item = create();
        item->setCallback(target, selector);
        return item;
    }
    MenuItem();

    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    // Calls the callback when the item is enabled.
    virtual void activate();
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }

    // True when the window point lies on the item (its content rectangle, transforms included).
    bool containsWorldPoint(const Vec2& worldPoint) const;

    void setCallback(Callback callback) { _callback = std::move(callback); }
    // Binds a member function; the target is not owned and must outlive the item's use.
    template <class T, class Handler>
        requires std::derived_from<T, Handler>
    void setCallback(T* target, void (Handler::*selector)(Object*)) {
        setCallback([target, selector](Object* sender) { (target->*selector)(sender); });
    }

private:
    Callback _callback;
    bool _enabled = true;
    bool _selected = false;
};

}  // namespace eng
