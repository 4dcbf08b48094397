#include "pel/actions/ActionManager.h"

#include <algorithm>

#include "pel/actions/Action.h"
#include "pel/base/Log.h"
#include "pel/scene/Node.h"

namespace pel {

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    auto it = entries_.find(target);
    if (it == entries_.end()) {
        Entry& e = entries_[target];
        e.keep = target;
        e.paused = paused;
        order_.push_back(target);
        it = entries_.find(target);
    }
    for (auto& a : it->second.actions) {
        if (a.get() == action) {
            log("ActionManager: action already running; ignored");
            return;
        }
    }
    it->second.actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    // Null the slots; compact() erases them when no update is running.
    for (auto& a : it->second.actions) {
        if (a) {
            RefPtr<Action> keep = a;
            a.reset();
            keep->stop();
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    for (auto& a : it->second.actions) {
        if (a.get() == action) {
            RefPtr<Action> keep = a;
            a.reset();
            keep->stop();
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    for (auto& a : it->second.actions) {
        if (a && a->getTag() == tag) {
            RefPtr<Action> keep = a;
            a.reset();
            keep->stop();
            break;
        }
    }
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    auto it = entries_.find(target);
    if (it == entries_.end()) return nullptr;
    for (auto& a : it->second.actions)
        if (a && a->getTag() == tag) return a.get();
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = entries_.find(const_cast<Node*>(target));
    if (it == entries_.end()) return 0;
    unsigned n = 0;
    for (auto& a : it->second.actions)
        if (a) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    auto it = entries_.find(target);
    if (it != entries_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = entries_.find(target);
    if (it != entries_.end()) it->second.paused = false;
}

void ActionManager::removeAllActions() {
    for (auto& kv : entries_)
        for (auto& a : kv.second.actions)
            if (a) {
                RefPtr<Action> keep = a;
                a.reset();
                keep->stop();
            }
    if (!updating_) compact();
}

void ActionManager::update(float dt) {
    ++updating_;
    const size_t n = order_.size();  // targets added now start next frame
    for (size_t i = 0; i < n; ++i) {
        Node* target = order_[i];
        auto it = entries_.find(target);
        if (it == entries_.end() || it->second.paused) continue;
        const size_t an = it->second.actions.size();
        for (size_t k = 0; k < an; ++k) {
            // Hold the action: stepping may remove it (or every action of the node).
            RefPtr<Action> action = it->second.actions[k];
            if (!action) continue;
            action->step(dt);
            it = entries_.find(target);
            if (it == entries_.end()) break;
            if (k < it->second.actions.size() && it->second.actions[k] == action && action->isDone()) {
                it->second.actions[k].reset();
                action->stop();
                it = entries_.find(target);
                if (it == entries_.end()) break;
            }
            if (it->second.paused) break;
        }
    }
    --updating_;
    if (!updating_) compact();
}

void ActionManager::compact() {
    // Released after the walk: a node's destructor may call back into us.
    std::vector<RefPtr<Node>> released;
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto& acts = it->second.actions;
        acts.erase(std::remove_if(acts.begin(), acts.end(), [](const RefPtr<Action>& a) { return !a; }), acts.end());
        if (acts.empty()) {
            Node* target = it->first;
            order_.erase(std::remove(order_.begin(), order_.end(), target), order_.end());
            released.push_back(std::move(it->second.keep));
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pel
