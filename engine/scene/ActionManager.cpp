/*
 * Steps the actions of every unpaused node once a frame and removes those that are done. Frame
 * serials in each slot tell which actions are new and which were already stepped, so update can
 * repeat its pass for late additions without advancing anything twice. Removal during update only
 * empties a slot; the lists are compacted when the outermost update ends.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/actions/Action.h"
#include "engine/scene/Node.h"

namespace eng {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager::addAction: no action or no target, ignored");
        return;
    }
    Targets::Entry& entry = _targets.findOrAdd(target, paused);
    for (const Slot& slot : entry.items) {
        if (slot.action == action) {
            log("ActionManager::addAction: the action already runs on this node, ignored");
            return;
        }
    }
    // Outside a frame the birth serial is 0, which differs from the current serial, as beginFrame
    // raises that before the first pass; such an action advances by the full dt at once.
    entry.items.push_back({RefPtr<Action>(action), _inFrame ? _frameSerial : 0, 0});
    if (_inFrame) ++_freshAdded;
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    const Node* target = action->getOriginalTarget();
    Targets::Entry* entry = _targets.find(target);
    if (!entry) return;
    for (Slot& slot : entry->items) {
        if (slot.action != action) continue;
        // The slot is emptied before stop(), so callbacks already see the action as gone, and the
        // local reference keeps it alive until the call returns.
        RefPtr<Action> stopped = std::move(slot.action);
        slot.action = nullptr;
        _needsPurge = true;
        stopped->stop();
        break;
    }
    // Compacting during a pass would shift the slots that stepPass walks by index.
    if (!_updating) _targets.compact(target, isDead);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Targets::Entry* entry = _targets.find(target);
    if (!entry) return;
    // All slots are emptied before the first stop(), so an action that a stop callback adds to the
    // node is not stopped with the rest.
    std::vector<RefPtr<Action>> stopped;
    for (Slot& slot : entry->items) {
        if (slot.action) stopped.push_back(std::move(slot.action));
        slot.action = nullptr;
    }
    _needsPurge = true;
    for (const RefPtr<Action>& action : stopped) action->stop();
    if (!_updating) _targets.compact(target, isDead);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Targets::Entry* entry = _targets.find(target);
    if (!entry) return nullptr;
    for (const Slot& slot : entry->items)
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Targets::Entry* entry = _targets.find(target);
    if (!entry) return 0;
    return std::count_if(entry->items.begin(), entry->items.end(), [](const Slot& s) { return s.action; });
}

void ActionManager::pauseTarget(Node* target) {
    _targets.setPaused(target, true);
}

void ActionManager::resumeTarget(Node* target) {
    _targets.setPaused(target, false);
}

void ActionManager::beginFrame() {
    ++_frameSerial;
    _inFrame = true;
}

void ActionManager::update(float dt) {
    // An update called from inside an action leaves the clean-up to the outer one, whose pass is
    // still walking the lists.
    bool outer = !_updating;
    if (!_inFrame) beginFrame();
    _updating = true;
    _freshAdded = 0;
    stepPass(dt, false);
    // Actions added during the pass to nodes already visited are set to their start now too.
    while (_freshAdded > 0) {
        // A zero step may itself add actions, which raises the count again and brings another
        // pass.
        _freshAdded = 0;
        stepPass(0, true);
    }
    if (outer) {
        _updating = false;
        _inFrame = false;
        if (_needsPurge) {
            _needsPurge = false;
            _targets.purge(isDead);
        }
    }
}

void ActionManager::stepPass(float dt, bool freshOnly) {
    for (size_t e = 0; e < _targets.size(); ++e) {
        Targets::Entry& entry = _targets.at(e);
        // Keeps the node alive while its actions run, even if one of them removes it.
        RefPtr<Node> hold = entry.target;
        for (size_t i = 0; i < entry.items.size() && !entry.paused; ++i) {
            const Slot& slot = entry.items[i];
            if (!slot.action || slot.steppedInFrame == _frameSerial) continue;
            bool fresh = slot.bornInFrame == _frameSerial;
            if (freshOnly && !fresh) continue;
            // With dt 0.016, an action added by a timer in this frame gets step(0) now and its
            // first real time in the next frame.
            stepSlot(entry, i, fresh ? 0 : dt);
        }
    }
}

void ActionManager::stepSlot(Targets::Entry& entry, size_t index, float dt) {
    // Marked before the step, so that a pass started from inside it skips this action.
    entry.items[index].steppedInFrame = _frameSerial;
    RefPtr<Action> action = entry.items[index].action;
    action->step(dt);
    // The step may have removed the action (or grown the list): look at the slot again.
    Slot& slot = entry.items[index];
    // An action that removed itself was already stopped by removeAction; the comparison prevents a
    // second stop().
    if (slot.action == action && action->isDone()) {
        slot.action = nullptr;
        _needsPurge = true;
        action->stop();
    }
}

}  // namespace eng
