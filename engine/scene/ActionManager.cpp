#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/actions/Action.h"
#include "engine/scene/Node.h"

namespace eng {

struct ActionManager::Slot {
    RefPtr<Action> action;  // null once removed; slots are compacted outside update()
    unsigned bornInFrame = 0;
    unsigned steppedInFrame = 0;
};

struct ActionManager::Entry {
    RefPtr<Node> target;  // null once the entry is empty; entries are compacted in update()
    std::vector<Slot> slots;
    bool paused = false;
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    auto it = _index.find(target);
    return it == _index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager::addAction: no action or no target, ignored");
        return;
    }
    Entry* entry = findEntry(target);
    if (!entry) {
        auto made = std::make_unique<Entry>();
        made->target = target;
        made->paused = paused;
        entry = made.get();
        _index[target] = entry;
        _entries.push_back(std::move(made));
    }
    for (const Slot& slot : entry->slots) {
        if (slot.action == action) {
            log("ActionManager::addAction: the action already runs on this node, ignored");
            return;
        }
    }
    entry->slots.push_back({RefPtr<Action>(action), _inFrame ? _frameSerial : 0, 0});
    if (_inFrame) ++_freshAdded;
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    const Node* target = action->getOriginalTarget();
    Entry* entry = findEntry(target);
    if (!entry) return;
    for (Slot& slot : entry->slots) {
        if (slot.action != action) continue;
        RefPtr<Action> stopped = std::move(slot.action);
        slot.action = nullptr;
        _needsPurge = true;
        stopped->stop();
        break;
    }
    if (!_updating) eraseEntry(target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    std::vector<RefPtr<Action>> stopped;
    for (Slot& slot : entry->slots) {
        if (slot.action) stopped.push_back(std::move(slot.action));
        slot.action = nullptr;
    }
    _needsPurge = true;
    for (const RefPtr<Action>& action : stopped) action->stop();
    if (!_updating) eraseEntry(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) return nullptr;
    for (const Slot& slot : entry->slots)
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) return 0;
    return std::count_if(entry->slots.begin(), entry->slots.end(), [](const Slot& s) { return s.action; });
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = false;
}

void ActionManager::beginFrame() {
    ++_frameSerial;
    _inFrame = true;
}

void ActionManager::update(float dt) {
    bool outer = !_updating;
    if (!_inFrame) beginFrame();
    _updating = true;
    _freshAdded = 0;
    stepPass(dt, false);
    // Actions added during the pass to nodes already visited are set to their start now too.
    while (_freshAdded > 0) {
        _freshAdded = 0;
        stepPass(0, true);
    }
    if (outer) {
        _updating = false;
        _inFrame = false;
        purgeRemoved();
    }
}

void ActionManager::stepPass(float dt, bool freshOnly) {
    for (size_t e = 0; e < _entries.size(); ++e) {
        Entry& entry = *_entries[e];
        if (!entry.target) continue;
        RefPtr<Node> hold = entry.target;
        for (size_t i = 0; i < entry.slots.size() && !entry.paused; ++i) {
            const Slot& slot = entry.slots[i];
            if (!slot.action || slot.steppedInFrame == _frameSerial) continue;
            bool fresh = slot.bornInFrame == _frameSerial;
            if (freshOnly && !fresh) continue;
            stepSlot(entry, i, fresh ? 0 : dt);
        }
    }
}

void ActionManager::stepSlot(Entry& entry, size_t index, float dt) {
    entry.slots[index].steppedInFrame = _frameSerial;
    RefPtr<Action> action = entry.slots[index].action;
    action->step(dt);
    // The step may have removed the action (or grown the list): look at the slot again.
    Slot& slot = entry.slots[index];
    if (slot.action == action && action->isDone()) {
        slot.action = nullptr;
        _needsPurge = true;
        action->stop();
    }
}

void ActionManager::eraseEntry(const Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    std::erase_if(entry->slots, [](const Slot& s) { return !s.action; });
    if (!entry->slots.empty()) return;
    _index.erase(target);
    _needsPurge = true;
    // Releasing may destroy the target: the entry is already out of the index.
    RefPtr<Node> released = std::move(entry->target);
    entry->target = nullptr;
}

void ActionManager::purgeRemoved() {
    if (!_needsPurge) return;
    _needsPurge = false;
    std::vector<RefPtr<Node>> released;
    for (auto& entry : _entries) {
        if (!entry->target) continue;
        std::erase_if(entry->slots, [](const Slot& s) { return !s.action; });
        if (entry->slots.empty()) {
            _index.erase(entry->target.get());
            released.push_back(std::move(entry->target));
            entry->target = nullptr;
        }
    }
    std::erase_if(_entries, [](const auto& e) { return !e->target; });
}

}  // namespace eng
