#pragma once

#include <cstddef>

#include "engine/base/Object.h"
#include "engine/scene/TargetTable.h"

namespace eng {

class Action;
class Node;

// Runs every action. Holds each node that has running actions; a node off stage has its actions
// paused. Actions may add, stop or remove actions and nodes from inside their callbacks.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Marks the start of a frame's scheduler step: actions added from now until the end of
    // update() (by timers or by other actions) are set to their start in this frame and begin
    // to advance in the next one.
    void beginFrame();
    void update(float dt);

private:
    struct Slot {
        RefPtr<Action> action;  // null once removed; slots are compacted outside update()
        unsigned bornInFrame = 0;
        unsigned steppedInFrame = 0;
    };
    using Targets = TargetTable<Node, Slot>;
    static bool isDead(const Slot& slot) { return !slot.action; }
    // One pass over every entry: every action not yet stepped in this frame, or only those added
    // in this frame.
    void stepPass(float dt, bool freshOnly);
    void stepSlot(Targets::Entry& entry, size_t index, float dt);

    Targets _targets;
    bool _updating = false;
    bool _inFrame = false;
    unsigned _frameSerial = 0;
    // Actions added since the last pass began while a frame runs.
    size_t _freshAdded = 0;
    // Something to compact at the end of update(): removed actions or entries left empty.
    bool _needsPurge = false;
};

}  // namespace eng
