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
        e.slot = order_.size();
        order_.push_back(&e);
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
    markDirty(target, it->second);
    for (auto& a : it->second.actions) {
        if (a) {
            retire(a);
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
            markDirty(target, it->second);
            retire(a);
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
            markDirty(target, it->second);
            retire(a);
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
    for (auto& kv : entries_) {
        markDirty(kv.first, kv.second);
        for (auto& a : kv.second.actions)
            if (a) {
                retire(a);
            }
    }
    if (!updating_) compact();
}

void ActionManager::update(float dt) {
    ++updating_;
    const size_t n = order_.size();  // targets added now start next frame
    for (size_t i = 0; i < n; ++i) {
        // Entries are erased only by compact(), which waits for the walk to
        // end, and map elements never move: the pointer stays valid while
        // actions run (even if they add targets or remove this node's actions).
        Entry* e = order_[i];
        if (!e || e->paused) continue;
        Node* target = e->keep.get();
        const size_t an = e->actions.size();
        for (size_t k = 0; k < an; ++k) {
            // Stepping may remove this action (or every action of the node):
            // removed actions wait in the graveyard, so the pointer stays good.
            Action* action = e->actions[k].get();
            if (!action) continue;
            action->step(dt);
            if (e->actions[k].get() == action && action->isDone()) {
                markDirty(target, *e);
                retire(e->actions[k]);
            }
            if (e->paused) break;
        }
    }
    --updating_;
    if (!updating_) {
        std::vector<RefPtr<Action>> dead;
        dead.swap(graveyard_);
        compact();
    }
}

void ActionManager::retire(RefPtr<Action>& slot) {
    RefPtr<Action> keep = std::move(slot);
    keep->stop();
    if (updating_) graveyard_.push_back(std::move(keep));
}

void ActionManager::markDirty(Node* target, Entry& e) {
    if (e.dirty) return;
    e.dirty = true;
    dirty_.push_back(target);
}

void ActionManager::compact() {
    // Only targets that lost actions are looked at, so a quiet frame costs
    // nothing however many nodes are animating, and removing nodes one by one
    // stays linear overall.
    if (dirty_.empty()) return;
    // Released after the walk: a node's destructor may call back into us.
    std::vector<RefPtr<Node>> released;
    std::vector<Node*> dirty;
    dirty.swap(dirty_);
    for (Node* target : dirty) {
        auto it = entries_.find(target);
        if (it == entries_.end()) continue;
        Entry& e = it->second;
        e.dirty = false;
        auto& acts = e.actions;
        acts.erase(std::remove_if(acts.begin(), acts.end(), [](const RefPtr<Action>& a) { return !a; }), acts.end());
        if (acts.empty()) {
            order_[e.slot] = nullptr;
            ++holes_;
            released.push_back(std::move(e.keep));
            entries_.erase(it);
        }
    }
    // Close the holes once they are many (amortised: each erase pays O(1)).
    if (holes_ > 16 && holes_ * 2 > order_.size()) {
        size_t w = 0;
        for (Entry* e : order_) {
            if (!e) continue;
            e->slot = w;
            order_[w++] = e;
        }
        order_.resize(w);
        holes_ = 0;
    }
}

}  // namespace pel
