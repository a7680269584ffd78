/*
 * Calls the back-key handlers from a newest-first copy of the list, so a callback may add or
 * remove handlers, or start another dispatch, during the walk.
 */
#include "engine/scene/KeypadDispatcher.h"

#include <algorithm>

#include "engine/base/Object.h"
#include "engine/scene/TouchHandler.h"

namespace eng {

void KeypadDispatcher::addDelegate(KeypadHandler* handler) {
    if (!handler || std::find(_handlers.begin(), _handlers.end(), handler) != _handlers.end()) return;
    _handlers.push_back(handler);
}

void KeypadDispatcher::removeDelegate(KeypadHandler* handler) {
    auto it = std::find(_handlers.begin(), _handlers.end(), handler);
    if (it == _handlers.end()) return;
    _handlers.erase(it);
    if (_dispatching) _removedDuringDispatch.push_back(handler);
}

// Handlers added during the dispatch wait for the next key; those removed get nothing more.
void KeypadDispatcher::dispatchBackClicked() {
    std::vector<KeypadHandler*> snapshot(_handlers.rbegin(), _handlers.rend());
    // Only the outermost dispatch clears the removal list, since its walk still needs it after a
    // nested one returns.
    bool outer = !_dispatching;
    _dispatching = true;
    for (KeypadHandler* handler : snapshot) {
        // Only addresses are compared here, before the handler is touched, as a removed one may
        // already be destroyed.
        if (std::find(_removedDuringDispatch.begin(), _removedDuringDispatch.end(), handler) !=
            _removedDuringDispatch.end())
            continue;
        RefPtr<Object> held(dynamic_cast<Object*>(handler));
        handler->keyBackClicked();
    }
    if (outer) {
        _dispatching = false;
        _removedDuringDispatch.clear();
    }
}

}  // namespace eng
