#pragma once

#include <vector>

namespace eng {

class KeypadHandler;

// The back key reaches every registered (keypad-enabled, on-stage) handler, newest first.
class KeypadDispatcher {
public:
    void addDelegate(KeypadHandler* handler);
    void removeDelegate(KeypadHandler* handler);
    void dispatchBackClicked();

private:
    std::vector<KeypadHandler*> _handlers;
    std::vector<KeypadHandler*> _removedDuringDispatch;
    bool _dispatching = false;
};

}  // namespace eng
