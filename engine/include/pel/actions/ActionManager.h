// Runs the actions of every node. A node with actions is kept alive until its
// actions end or are removed; actions of a paused target do not advance.
// Actions may add or remove actions (or remove their node) while being stepped.
//
// The common animations (a move, scale, rotation, fade or delay, a sequence
// of those, either of them repeated forever) are compiled when they are run:
// the manager keeps them as plain records in one array, stepped in a tight
// loop before the other actions, with the same timing and end values as the
// action classes. The action object stays the handle (tags, removal, the
// count of running actions); it is not stepped itself.
#pragma once

#include <cstddef>
#include <cstdint>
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
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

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
    // Running actions that were compiled into tracks (tests and benches).
    size_t trackCount() const;

    // The most legs a compiled sequence has.
    static constexpr int kMaxLegs = 4;

private:
    struct Entry;
    // A compiled action (engine/src/actions/ActionTracks.h): the record the
    // step reads, and the rest of it, read only when a run or a part ends.
    struct Track;
    struct TrackInfo;
    struct TrackRun;  // the stepping of one track
    struct PairRun;   // the same for a forever pair of quiet legs
    struct Slot {
        RefPtr<Action> action;
        int track = -1;  // index in tracks_ when compiled
    };
    struct Entry {
        RefPtr<Node> keep;
        std::vector<Slot> actions;
        bool paused = false;
        bool dirty = false;        // has emptied slots waiting for compact()
        size_t slot = kNotListed;  // index in order_, while it has actions that are not tracks
    };
    static constexpr size_t kNotListed = static_cast<size_t>(-1);

    std::unordered_map<Node*, Entry> entries_;  // elements never move until erased
    // Run order of the targets with actions that are not tracks; null where
    // one left.
    std::vector<Entry*> order_;
    size_t holes_ = 0;           // null slots in order_
    std::vector<Node*> dirty_;   // targets with emptied slots
    // Actions removed while the walk runs stay alive until it ends, so the
    // walk can use plain pointers.
    std::vector<RefPtr<Action>> graveyard_;
    int updating_ = 0;
    // Never reallocated while being stepped; info_ runs parallel to tracks_.
    std::vector<Track> tracks_;
    std::vector<TrackInfo> info_;
    size_t deadTracks_ = 0;
    bool steppingTracks_ = false;

    // Fills the track when the action is one the tracks can run.
    static bool compile(Action* action, Track& track, TrackInfo& info);
    // The Track's copies of what the info holds.
    static void refresh(Track& track, const TrackInfo& info);
    void stepTracks(float dt);
    // The straight path of single runs and longer sequences, out of the
    // loop; false when the frame must go the long way.
    static bool stepOther(Track& track, const TrackInfo& info, float dt);
    // One track's frame the straight path does not cover: a run or a part
    // ends, or the track is paused.
    void stepTrack(size_t index, float dt);
    void markDirty(Node* target, Entry& e);
    void retire(Slot& slot);
    void compact();
    void compactTracks();
};

}  // namespace pel
