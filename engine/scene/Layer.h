#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/TouchHandler.h"

namespace eng {

// A node that takes touches (one at a time) and the back key. Its handlers register when it
// enters the stage and leave when it exits. Window-sized, anchored at its lower-left corner.
class Layer : public Node, public TouchHandler, public KeypadHandler {
public:
    static RefPtr<Layer> create();
    Layer();
    ~Layer() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // Default 0; changing it while registered re-registers.
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return _touchPriority; }
    // Default true.
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return _swallowsTouches; }
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return _keypadEnabled; }

    // Registers this layer with the touch dispatcher; override to register differently.
    virtual void registerWithTouchDispatcher();
    virtual void unregisterWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

protected:
    bool _touchEnabled = false;
    bool _keypadEnabled = false;
    bool _swallowsTouches = true;
    int _touchPriority = 0;
    bool _touchRegistered = false;
};

}  // namespace eng
