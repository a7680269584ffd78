/*
 * Delivers touches to handlers in priority order and records per handler which touches it claimed,
 * so that moves, ends and cancels reach claimants only. _locked counts nested dispatches; while it
 * is above zero, additions and priority changes wait in lists and removals just set a mark. When
 * the outermost dispatch ends, removals are applied first, then additions, then priority changes.
 */
#include "engine/scene/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/TouchHandler.h"

namespace eng {

bool TargetedTouchHandler::hasClaimed(const Touch* touch) const {
    return std::any_of(_claimed.begin(), _claimed.end(), [&](const RefPtr<Touch>& t) { return t == touch; });
}

bool TargetedTouchHandler::unclaim(const Touch* touch) {
    auto it = std::find_if(_claimed.begin(), _claimed.end(), [&](const RefPtr<Touch>& t) { return t == touch; });
    if (it == _claimed.end()) return false;
    _claimed.erase(it);
    return true;
}

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addTargetedDelegate(TouchHandler* handler, int priority, bool swallowsTouches) {
    if (!handler) return;
    // Handlers waiting in _toAdd count as registered, while one marked removed does not, so
    // removing and adding again within one dispatch works.
    if (findHandler(handler)) {
        log("TouchDispatcher::addTargetedDelegate: the handler is already registered");
        return;
    }
    auto entry = std::make_unique<TargetedTouchHandler>(handler, priority, swallowsTouches);
    if (_locked)
        _toAdd.push_back(std::move(entry));
    else
        insertSorted(std::move(entry));
}

// Lower priority first; a new handler goes before those of equal priority.
void TouchDispatcher::insertSorted(std::unique_ptr<TargetedTouchHandler> handler) {
    // With priorities 0, 5, 5 in the list, a new 5 lands at index 1.
    auto it = std::find_if(_handlers.begin(), _handlers.end(),
                           [&](const auto& h) { return h->getPriority() >= handler->getPriority(); });
    _handlers.insert(it, std::move(handler));
}

void TouchDispatcher::removeDelegate(TouchHandler* handler) {
    if (!handler) return;
    // Cancels what is still waiting: a handler added and removed within one dispatch never enters
    // the list, and an old priority change cannot hit a later registration of the same pointer.
    std::erase_if(_toAdd, [&](const auto& h) { return h->getHandler() == handler; });
    std::erase_if(_toReprioritize, [&](const auto& change) { return change.first == handler; });
    auto it = std::find_if(_handlers.begin(), _handlers.end(),
                           [&](const auto& h) { return h->getHandler() == handler && !h->isRemoved(); });
    if (it == _handlers.end()) return;
    // dispatchOne() may be inside a call made through this entry and reads it again afterwards, so
    // it must outlive the dispatch.
    if (_locked)
        (*it)->markRemoved();
    else
        _handlers.erase(it);
}

void TouchDispatcher::removeAllDelegates() {
    _toAdd.clear();
    _toReprioritize.clear();
    if (_locked) {
        // The marks stop delivery for the rest of the dispatch; the flag then clears the whole
        // list. Handlers added after this call wait in _toAdd and survive the clearing.
        for (auto& h : _handlers) h->markRemoved();
        _toRemoveAll = true;
    } else {
        _handlers.clear();
    }
}

void TouchDispatcher::setPriority(int priority, TouchHandler* handler) {
    for (auto& pending : _toAdd) {
        if (pending->getHandler() == handler) {
            // A waiting handler has no place in the order yet, so its priority can be set
            // directly; insertSorted() uses it later.
            pending->setPriority(priority);
            return;
        }
    }
    auto it = std::find_if(_handlers.begin(), _handlers.end(),
                           [&](const auto& h) { return h->getHandler() == handler && !h->isRemoved(); });
    if (it == _handlers.end()) return;
    if (_locked) {
        // The old priority stays in force until the dispatch ends. Several changes for one handler
        // are applied in order, so the last one wins.
        _toReprioritize.emplace_back(handler, priority);
        return;
    }
    // Taken out and inserted anew to keep the list sorted; even an unchanged priority moves the
    // handler ahead of its equals.
    std::unique_ptr<TargetedTouchHandler> moved = std::move(*it);
    _handlers.erase(it);
    moved->setPriority(priority);
    insertSorted(std::move(moved));
}

TargetedTouchHandler* TouchDispatcher::findHandler(TouchHandler* handler) {
    for (auto& h : _handlers)
        if (h->getHandler() == handler && !h->isRemoved()) return h.get();
    for (auto& h : _toAdd)
        if (h->getHandler() == handler) return h.get();
    return nullptr;
}

// Lets a handler receive the later phases of a touch without having accepted it in onTouchBegan().
bool TouchDispatcher::claimTouch(TouchHandler* handler, Touch* touch) {
    TargetedTouchHandler* h = findHandler(handler);
    if (!h || !touch || h->hasClaimed(touch)) return false;
    h->getClaimedTouches().emplace_back(touch);
    return true;
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches) { dispatch(touches, Phase::Began); }
void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches) { dispatch(touches, Phase::Moved); }
void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches) { dispatch(touches, Phase::Ended); }
void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches) { dispatch(touches, Phase::Cancelled); }

void TouchDispatcher::dispatch(const std::vector<Touch*>& touches, Phase phase) {
    // Read once per call: a handler that switches dispatch off does not stop the remaining touches
    // of this call, but nested calls are dropped.
    if (!_dispatchEvents) return;
    ++_locked;
    for (Touch* touch : touches)
        if (touch) dispatchOne(touch, phase);
    // A nested dispatch, such as a cancel sent from a handler, leaves the count above zero, so the
    // list does not shift under the outer index walk.
    if (--_locked == 0) applyPendingChanges();
}

// The handler list does not change while dispatches run (changes wait in the pending lists), so
// it is walked by index; a nested cancel walks it too.
void TouchDispatcher::dispatchOne(Touch* touch, Phase phase) {
    // unclaim() may release the last other reference to the touch before the handler is called
    // with it.
    RefPtr<Touch> heldTouch(touch);
    for (size_t i = 0; i < _handlers.size(); ++i) {
        TargetedTouchHandler& entry = *_handlers[i];
        if (entry.isRemoved()) continue;
        TouchHandler* handler = entry.getHandler();
        // The handler may remove its own node (and so itself) from inside the call.
        RefPtr<Object> heldHandler(dynamic_cast<Object*>(handler));
        switch (phase) {
            case Phase::Began:
                if (!handler->onTouchBegan(touch)) break;
                // Both conditions can change during onTouchBegan(): the handler may have removed
                // itself or already called claimTouch().
                if (!entry.isRemoved() && !entry.hasClaimed(touch)) entry.getClaimedTouches().emplace_back(touch);
                // Later handlers are not asked, so they get no claim from this touch's start.
                if (entry.isSwallowsTouches()) return;
                break;
            case Phase::Moved:
                if (!entry.hasClaimed(touch)) break;
                handler->onTouchMoved(touch);
                if (entry.isSwallowsTouches()) return;
                break;
            case Phase::Ended:
                // The claim is dropped before the call, so a cancel sent from inside
                // onTouchEnded() does not reach this handler for the same touch.
                if (!entry.unclaim(touch)) break;
                handler->onTouchEnded(touch);
                if (entry.isSwallowsTouches()) return;
                break;
            case Phase::Cancelled:
                // Swallowing does not end the walk here, as handlers further down may hold a claim
                // too.
                if (entry.unclaim(touch)) handler->onTouchCancelled(touch);
                break;
        }
    }
}

void TouchDispatcher::applyPendingChanges() {
    if (_toRemoveAll) {
        _handlers.clear();
        _toRemoveAll = false;
    } else {
        std::erase_if(_handlers, [](const auto& h) { return h->isRemoved(); });
    }
    std::vector<std::unique_ptr<TargetedTouchHandler>> added;
    added.swap(_toAdd);
    // Inserted in the order of registration, so among equal priorities the latest comes first,
    // just as outside a dispatch.
    for (auto& h : added) insertSorted(std::move(h));
    std::vector<std::pair<TouchHandler*, int>> changes;
    changes.swap(_toReprioritize);
    // _locked is zero and _toAdd empty by now, so setPriority() moves the entry at once instead of
    // queueing the change again.
    for (const auto& [handler, priority] : changes) setPriority(priority, handler);
}

}  // namespace eng
