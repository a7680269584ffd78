#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Touch.h"

namespace eng {

class TouchHandler;

// One registered handler with the touches it has claimed.
class TargetedTouchHandler {
public:
    TargetedTouchHandler(TouchHandler* handler, int priority, bool swallows)
        : _handler(handler), _priority(priority), _swallows(swallows) {}
    TouchHandler* getHandler() const { return _handler; }
    int getPriority() const { return _priority; }
    void setPriority(int p) { _priority = p; }
    bool isSwallowsTouches() const { return _swallows; }
    std::vector<RefPtr<Touch>>& getClaimedTouches() { return _claimed; }
    bool hasClaimed(const Touch* touch) const;
    // Drops the touch from the claimed touches; false when it was not among them.
    bool unclaim(const Touch* touch);
    // Removed while a dispatch runs: it gets nothing more and leaves when the dispatch ends.
    bool isRemoved() const { return _removed; }
    void markRemoved() { _removed = true; }

private:
    TouchHandler* _handler;
    int _priority;
    bool _swallows;
    bool _removed = false;
    std::vector<RefPtr<Touch>> _claimed;
};

// Single-touch targeted dispatch. Handlers are asked in order of priority (lower first; among
// equal priorities the one registered last first). A handler that claims a touch and swallows
// keeps it from the handlers after it. Adding or removing handlers during a dispatch takes effect
// when the dispatch ends; a handler removed meanwhile gets nothing more.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();

    void addTargetedDelegate(TouchHandler* handler, int priority, bool swallowsTouches);
    void removeDelegate(TouchHandler* handler);
    void removeAllDelegates();
    void setPriority(int priority, TouchHandler* handler);
    TargetedTouchHandler* findHandler(TouchHandler* handler);
    // Adds the touch to the handler's claimed touches; false when it already was (or no handler).
    bool claimTouch(TouchHandler* handler, Touch* touch);

    // Touches on and off (a layer that must not react meanwhile switches dispatch off).
    void setDispatchEvents(bool dispatch) { _dispatchEvents = dispatch; }
    bool isDispatchEvents() const { return _dispatchEvents; }

    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    // A cancel is delivered to every handler that has claimed the touch (also while another
    // dispatch is running, as a paged layer does when it steals a swipe).
    void touchesCancelled(const std::vector<Touch*>& touches);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatch(const std::vector<Touch*>& touches, Phase phase);
    void dispatchOne(Touch* touch, Phase phase);
    void insertSorted(std::unique_ptr<TargetedTouchHandler> handler);
    void applyPendingChanges();

    std::vector<std::unique_ptr<TargetedTouchHandler>> _handlers;
    std::vector<std::unique_ptr<TargetedTouchHandler>> _toAdd;
    std::vector<std::pair<TouchHandler*, int>> _toReprioritize;
    int _locked = 0;
    bool _dispatchEvents = true;
    bool _toRemoveAll = false;
};

}  // namespace eng
