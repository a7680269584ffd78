#pragma once

namespace eng {

class Touch;

// A targeted touch handler: a touch claimed by onTouchBegan (returning true) brings its moves,
// end or cancel to the handler.
class TouchHandler {
public:
    virtual ~TouchHandler() = default;
    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
};

class KeypadHandler {
public:
    virtual ~KeypadHandler() = default;
    virtual void keyBackClicked() {}
};

}  // namespace eng
