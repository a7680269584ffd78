#pragma once

#include <memory>
#include <vector>

#include "engine/base/Object.h"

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

    void update(float dt);

private:
    struct Entry;
    Entry* findEntry(const Node* target) const;
    std::vector<std::unique_ptr<Entry>> _entries;
    Entry* _current = nullptr;
};

}  // namespace eng
