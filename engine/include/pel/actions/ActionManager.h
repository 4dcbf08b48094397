// Runs the actions of every node. A node with actions is kept alive until its
// actions end or are removed; actions of a paused target do not advance.
// Actions may add or remove actions (or remove their node) while being stepped.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "pel/actions/Action.h"
#include "pel/base/RefPtr.h"
#include "pel/scene/Node.h"

namespace pel {

class Action;
class Node;

class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void removeAllActions();

    void update(float dt);

    size_t targetCount() const { return entries_.size(); }

private:
    struct Entry {
        RefPtr<Node> keep;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
        bool dirty = false;  // has emptied slots waiting for compact()
        size_t slot = 0;     // index in order_
    };
    std::unordered_map<Node*, Entry> entries_;  // elements never move until erased
    std::vector<Entry*> order_;  // run order of targets; null where one was erased
    size_t holes_ = 0;           // null slots in order_
    std::vector<Node*> dirty_;   // targets with emptied slots
    // Actions removed while the walk runs stay alive until it ends, so the
    // walk can use plain pointers.
    std::vector<RefPtr<Action>> graveyard_;
    int updating_ = 0;
    void markDirty(Node* target, Entry& e);
    void retire(RefPtr<Action>& slot);
    void compact();
};

}  // namespace pel
