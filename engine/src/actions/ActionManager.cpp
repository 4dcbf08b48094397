#include "pel/actions/ActionManager.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "actions/ActionTracks.h"
#include "base/StepTiming.h"
#include "pel/actions/Action.h"
#include "pel/actions/ActionInterval.h"
#include "pel/base/Log.h"
#include "pel/scene/Node.h"

namespace pel {

// --- compiled tracks ---------------------------------------------------------------------
//
// A track runs its legs the way the classes run them: RepeatForever::step or
// ActionInterval::step at the top, then Sequence::update for each pair of the
// left-nested chain (level j pairs levels 0..j-1 with leg j; level 0 is leg
// 0). A sequence starts its first part on its first update and its second
// part when it is entered; crossing a boundary first lands the part before
// on update(1). Stopping a leg changes nothing on the node, so it is not
// modelled. A track whose action is removed mid-step (by a node's setter)
// stops touching the node.

struct ActionManager::TrackRun {
    Track& k;
    TrackInfo& c;

    ActionLeg& leg(int j) { return c.leg[j]; }

    bool alive() const { return k.live(); }

    void start(int j) {
        if (j == 0) {
            leg(0).start(k.node);
            return;
        }
        c.last[j] = -1;
        c.firstStarted[j] = false;
    }

    // Walks down from level j to the leg that t falls in; most frames stay
    // in the parts of the frame before and only divide their way down.
    void update(int j, float t) {
        for (; j > 0; --j) {
            float local;
            const int found = sequencePart(t, c.split[j], local);
            if (found != c.last[j] && !enter(j, found)) return;
            if (found == 1) {
                leg(j).apply(k.node, local);
                return;
            }
            t = local;
        }
        leg(0).apply(k.node, t);
    }

    // Switches level j to part `found`; false when the track died meanwhile.
    bool enter(int j, int found) {
        if (found == 1) {
            // The first part ends exactly first (starting it now if a long
            // frame skipped it entirely), then the second starts.
            if (!c.firstStarted[j]) {
                start(j - 1);
                c.firstStarted[j] = true;
            }
            update(j - 1, 1);
            if (!alive()) return false;
            leg(j).start(k.node);
        } else {
            if (c.last[j] == 1) {
                leg(j).apply(k.node, 0);  // going back: the second part is undone
                if (!alive()) return false;
            }
            if (!c.firstStarted[j]) {
                start(j - 1);
                c.firstStarted[j] = true;
            }
        }
        c.last[j] = static_cast<int8_t>(found);
        return true;
    }

    // The frame of a sequence of more legs that stays in every level's part
    // of the frame before: update(j, t)'s walk without entering a part, and
    // the blend of the leg it lands on (the Track's copy). False, with the
    // node untouched, when some level changes part.
    static bool updateInside(const Track& k, const TrackInfo& c, float t) {
        for (int j = c.legs - 1; j > 0; --j) {
            float local;
            const int found = sequencePart(t, c.split[j], local);
            if (found != c.last[j]) return false;
            if (found == 1) {
                ActionLeg::apply(k.kind, k.span, k.node, local);
                return true;
            }
            t = local;
        }
        ActionLeg::apply(k.kind, k.span, k.node, t);
        return true;
    }

    void startRun() { start(c.legs - 1); }
    void updateRun(float t) { update(c.legs - 1, t); }

    // A single run; true once it is over.
    bool stepOnce(float dt) {
        const float d = static_cast<float>(k.duration);
        updateRun(timing::stepRun(k.elapsed, d, dt));
        return k.elapsed >= d;
    }

    // Runs again and again, as RepeatForever runs its inner action.
    void stepForever(float dt) { timing::stepRepeating(*this, k.cycleElapsed, k.duration, dt); }

    // The run for timing::stepRepeating.
    void update(float t) { updateRun(t); }
    bool finish() {
        updateRun(1);
        return alive();
    }
    void restart() { startRun(); }
    void skip(double) {}
};

// An endless pair whose legs' setters only store a value (no fade: the
// opacity setter is virtual), so nothing can remove the track while it is
// stepped: TrackRun's walk for two legs, written out, for the frames where
// a part or a run ends.
struct ActionManager::PairRun {
    Track& k;
    TrackInfo& c;

    void update(float t) {
        float local;
        const int found = sequencePart(t, c.split[1], local);
        if (found != c.last[1]) {
            // As TrackRun::enter, without its checks for a removed track.
            if (found == 1) {
                if (!c.firstStarted[1]) {
                    c.leg[0].start(k.node);
                    c.firstStarted[1] = true;
                }
                c.leg[0].apply(k.node, 1);
                c.leg[1].start(k.node);
            } else {
                if (c.last[1] == 1) c.leg[1].apply(k.node, 0);
                if (!c.firstStarted[1]) {
                    c.leg[0].start(k.node);
                    c.firstStarted[1] = true;
                }
            }
            c.last[1] = static_cast<int8_t>(found);
        }
        c.leg[found].apply(k.node, local);
    }
    bool finish() {
        update(1);
        return true;
    }
    void restart() {
        c.last[1] = -1;
        c.firstStarted[1] = false;
    }
    void skip(double) {}

    void step(float dt) {
        timing::stepRepeating(*this, k.cycleElapsed, k.duration, dt);
        // refresh() for two legs.
        const int current = c.last[1] == 1 ? 1 : 0;
        k.last = c.last[1];
        k.kind = c.leg[current].kind;
        k.span = c.leg[current].span;
    }
};

namespace {

// The engine's own simple actions; a subclass may step differently, so it
// keeps its class.
ActionInterval* plainLeg(Action* a, ActionLeg& out) {
    const std::type_info& t = typeid(*a);
    bool plain = t == typeid(MoveBy) || t == typeid(MoveTo) || t == typeid(ScaleTo) || t == typeid(ScaleBy) ||
                 t == typeid(RotateTo) || t == typeid(RotateBy) || t == typeid(FadeTo) || t == typeid(FadeIn) ||
                 t == typeid(FadeOut) || t == typeid(DelayTime);
    auto* interval = plain ? static_cast<ActionInterval*>(a) : nullptr;
    return interval && interval->describeLeg(out) ? interval : nullptr;
}

}  // namespace

bool ActionManager::compile(Action* action, Track& k, TrackInfo& c) {
    Action* root = action;
    if (typeid(*action) == typeid(RepeatForever)) {
        root = static_cast<RepeatForever*>(action)->getInnerAction();
        c.forever = true;
    }
    if (!root) return false;
    // From the outermost pair inwards: each second part is a leg, the first
    // part the rest of the chain.
    ActionLeg legs[kMaxLegs];
    float splits[kMaxLegs] = {};
    int n = 0;
    Action* a = root;
    while (typeid(*a) == typeid(Sequence)) {
        auto* s = static_cast<Sequence*>(a);
        FiniteTimeAction* first = s->getPart(0);
        FiniteTimeAction* second = s->getPart(1);
        if (n + 1 >= kMaxLegs || !plainLeg(second, legs[n])) return false;
        const float d = first->getDuration() + second->getDuration();
        splits[n] = d > 0 ? first->getDuration() / d : 0;
        ++n;
        a = first;
    }
    if (!plainLeg(a, legs[n])) return false;
    ++n;
    c.legs = static_cast<uint8_t>(n);
    for (int i = 0; i < n; ++i) c.leg[i] = legs[n - 1 - i];
    for (int j = 1; j < n; ++j) c.split[j] = splits[n - 1 - j];
    k.duration = static_cast<FiniteTimeAction*>(root)->getDuration();
    if (c.forever && timing::repeatsSteadily(k.duration) && n <= 2)
        k.state = n == 1 ? Track::kSteadyOne : Track::kSteadyPair;
    if (!c.forever && k.duration > 0 && n <= 2) k.state = n == 1 ? Track::kOnceOne : Track::kOncePair;
    if (c.forever && timing::repeatsSteadily(k.duration) && n > 2) k.state = Track::kSteadyLegs;
    if (!c.forever && k.duration > 0 && n > 2) k.state = Track::kOnceLegs;
    if (n == 2) {
        c.quietPair = c.forever && c.leg[0].kind != ActionLeg::Kind::FadeTo && c.leg[1].kind != ActionLeg::Kind::FadeTo;
        k.split = c.split[1];
        k.halves = exactInverse(k.split) == 2 && exactInverse(1 - k.split) == 2;
        if (k.halves && k.state == Track::kSteadyPair && k.duration <= timing::kLongestRunBelowOne)
            k.state = Track::kSteadyHalves;
    }
    return true;
}

void ActionManager::refresh(Track& k, const TrackInfo& c) {
    // The leg the levels' parts lead to, walking down as update(j, t) does.
    // Before a level's first part is entered (last -1) the straight path
    // never matches its part, so leg 0 stands in.
    int current = 0;
    if (c.legs >= 2) k.last = c.last[1];
    for (int j = c.legs - 1; j > 0; --j) {
        if (c.last[j] == 1) current = j;
        if (c.last[j] != 0) break;
    }
    k.kind = c.leg[current].kind;
    k.span = c.leg[current].span;
}

// The straight path of single runs and of sequences of more legs, out of
// the loop so the endless one- and two-leg tracks' path stays as short as it
// is; false when the frame must go the long way.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
bool ActionManager::stepOther(Track& k, const TrackInfo& c, float dt) {
    if (k.state == Track::kOncePair || k.state == Track::kOnceOne) {
        // A single run's frames before its last: timing::stepRun's
        // blend, written straight to the node.
        const float d = static_cast<float>(k.duration);
        const float elapsed = k.elapsed + dt;
        if (elapsed + timing::kRunEndToleranceF < d) {
            const float t = std::min(1.0f, std::max(0.0f, elapsed / d));
            if (k.state == Track::kOnceOne) {
                k.elapsed = elapsed;
                ActionLeg::apply(k.kind, k.span, k.node, t);
                return true;
            }
            float local;
            const float inverse = k.halves ? 2.0f : 0.0f;
            const int found = sequencePart(t, k.split, local, inverse, inverse);
            if (found == k.last) {
                k.elapsed = elapsed;
                ActionLeg::apply(k.kind, k.span, k.node, local);
                return true;
            }
        }
    } else if (k.state == Track::kSteadyLegs) {
        const double elapsed = k.cycleElapsed + std::max(0.0f, dt);
        const double d = k.duration;
        if (timing::insideRun(elapsed, d) && TrackRun::updateInside(k, c, static_cast<float>(elapsed / d))) {
            k.cycleElapsed = elapsed;
            return true;
        }
    } else if (k.state == Track::kOnceLegs) {
        const float d = static_cast<float>(k.duration);
        const float elapsed = k.elapsed + dt;
        if (elapsed + timing::kRunEndToleranceF < d &&
            TrackRun::updateInside(k, c, std::min(1.0f, std::max(0.0f, elapsed / d)))) {
            k.elapsed = elapsed;
            return true;
        }
    }
    return false;
}

#if defined(__GNUC__)
#define PEL_LIKELY(x) __builtin_expect(!!(x), 1)
#else
#define PEL_LIKELY(x) (x)
#endif

void ActionManager::stepTracks(float dt) {
    static_assert(sizeof(Track) <= 48, "the step reads three tracks per two cache lines");
    steppingTracks_ = true;
    const size_t n = tracks_.size();  // tracks added now start next frame
    const double step = std::max(0.0f, dt);
    Track* const tracks = tracks_.data();
    // One pointer walks the tracks; the index is worked out on the long way.
    for (Track* at = tracks; at != tracks + n; ++at) {
        Track& k = *at;
        // Most frames of an endless track stay inside one run and, for a
        // pair, inside the part of the frame before: one blend, written
        // straight to the node.
        if (PEL_LIKELY(k.state == Track::kSteadyHalves)) {
            const double elapsed = k.cycleElapsed + step;
            const double d = k.duration;
            if (PEL_LIKELY(timing::insideRun(elapsed, d))) {
                // sequencePart with both inverses 2 (the split is 0.5):
                // inside a run this short t lies in [0, 1), so both parts'
                // times fall in [0, 1) exactly, its clamp changes nothing and
                // the blend never lands on a leg's end.
                const float t = static_cast<float>(elapsed / d);
                const bool second = !(t < 0.5f);
                if (PEL_LIKELY(static_cast<int>(second) == k.last)) {
                    k.cycleElapsed = elapsed;
                    ActionLeg::applyBeforeEnd(k.kind, k.span, k.node, (second ? t - 0.5f : t) * 2.0f);
                    continue;
                }
            }
        } else if (k.state == Track::kSteadyPair || k.state == Track::kSteadyOne) {
            const double elapsed = k.cycleElapsed + step;
            const double d = k.duration;
            if (timing::insideRun(elapsed, d)) {
                float t = static_cast<float>(elapsed / d);
                bool inside = true;
                if (k.state == Track::kSteadyPair) {
                    float local;
                    inside = sequencePart(t, k.split, local) == k.last;
                    t = local;
                }
                if (inside) {
                    k.cycleElapsed = elapsed;
                    ActionLeg::apply(k.kind, k.span, k.node, t);
                    continue;
                }
            }
        } else if (k.idle() || stepOther(k, info_[static_cast<size_t>(at - tracks)], dt)) {
            continue;
        }
        stepTrack(static_cast<size_t>(at - tracks), dt);
    }
    steppingTracks_ = false;
}

void ActionManager::stepTrack(size_t i, float dt) {
    Track& k = tracks_[i];
    TrackInfo& c = info_[i];
    if (c.quietPair) {
        PairRun{k, c}.step(dt);
        return;
    }
    TrackRun run{k, c};
    if (c.forever) {
        run.stepForever(dt);
        refresh(k, c);
        return;
    }
    const bool over = run.stepOnce(dt);
    refresh(k, c);
    if (!over || !k.live()) return;
    Entry* e = c.entry;
    for (Slot& s : e->actions) {
        if (s.track == static_cast<int>(i)) {
            markDirty(k.node, *e);
            retire(s);
            break;
        }
    }
}

// --- the manager ---------------------------------------------------------------------------

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

size_t ActionManager::trackCount() const { return tracks_.size() - deadTracks_; }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    auto it = entries_.find(target);
    if (it == entries_.end()) {
        Entry& e = entries_[target];
        e.keep = target;
        e.paused = paused;
        it = entries_.find(target);
    }
    Entry& e = it->second;
    for (auto& s : e.actions) {
        if (s.action.get() == action) {
            log("ActionManager: action already running; ignored");
            return;
        }
    }
    Slot slot;
    slot.action = action;
    Track k;
    TrackInfo c;
    // A node's setter that runs an action while the tracks are stepped gets
    // the class, so the track arrays do not move under the walk.
    if (!steppingTracks_ && compile(action, k, c)) {
        action->Action::startWithTarget(target);  // the handle knows its node
        k.node = target;
        k.setPaused(e.paused);
        c.action = action;
        c.entry = &e;
        TrackRun{k, c}.startRun();
        refresh(k, c);
        slot.track = static_cast<int>(tracks_.size());
        tracks_.push_back(k);
        info_.push_back(c);
        e.actions.push_back(std::move(slot));
        return;
    }
    if (e.slot == kNotListed) {
        e.slot = order_.size();
        order_.push_back(&e);
    }
    e.actions.push_back(std::move(slot));
    action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    // Null the slots; compact() erases them when no update is running.
    markDirty(target, it->second);
    for (auto& s : it->second.actions) {
        if (s.action) retire(s);
    }
    if (!updating_) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    for (auto& s : it->second.actions) {
        if (s.action.get() == action) {
            markDirty(target, it->second);
            retire(s);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    for (auto& s : it->second.actions) {
        if (s.action && s.action->getTag() == tag) {
            markDirty(target, it->second);
            retire(s);
            break;
        }
    }
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    auto it = entries_.find(target);
    if (it == entries_.end()) return nullptr;
    for (auto& s : it->second.actions)
        if (s.action && s.action->getTag() == tag) return s.action.get();
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = entries_.find(const_cast<Node*>(target));
    if (it == entries_.end()) return 0;
    unsigned n = 0;
    for (auto& s : it->second.actions)
        if (s.action) ++n;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    it->second.paused = true;
    for (auto& s : it->second.actions)
        if (s.track >= 0) tracks_[static_cast<size_t>(s.track)].setPaused(true);
}

void ActionManager::resumeTarget(Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    it->second.paused = false;
    for (auto& s : it->second.actions)
        if (s.track >= 0) tracks_[static_cast<size_t>(s.track)].setPaused(false);
}

void ActionManager::removeAllActions() {
    for (auto& kv : entries_) {
        markDirty(kv.first, kv.second);
        for (auto& s : kv.second.actions)
            if (s.action) retire(s);
    }
    if (!updating_) compact();
}

void ActionManager::update(float dt) {
    ++updating_;
    stepTracks(dt);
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
            if (e->actions[k].track >= 0) continue;
            Action* action = e->actions[k].action.get();
            if (!action) continue;
            action->step(dt);
            if (e->actions[k].action.get() == action && action->isDone()) {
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

void ActionManager::retire(Slot& slot) {
    if (slot.track >= 0) {
        tracks_[static_cast<size_t>(slot.track)].state |= Track::kRemoved;
        info_[static_cast<size_t>(slot.track)].action = nullptr;
        ++deadTracks_;
        slot.track = -1;
    }
    RefPtr<Action> keep = std::move(slot.action);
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
        acts.erase(std::remove_if(acts.begin(), acts.end(), [](const Slot& s) { return !s.action; }), acts.end());
        const bool onlyTracks =
            std::all_of(acts.begin(), acts.end(), [](const Slot& s) { return s.track >= 0; });
        if (onlyTracks && e.slot != kNotListed) {
            order_[e.slot] = nullptr;
            e.slot = kNotListed;
            ++holes_;
        }
        if (acts.empty()) {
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
    if (deadTracks_ == tracks_.size() || (deadTracks_ > 16 && deadTracks_ * 2 > tracks_.size())) compactTracks();
}

void ActionManager::compactTracks() {
    // Live tracks keep their order; their slots learn the new index.
    size_t w = 0;
    for (size_t r = 0; r < tracks_.size(); ++r) {
        if (!tracks_[r].live()) continue;
        if (w != r) {
            for (Slot& s : info_[r].entry->actions) {
                if (s.track == static_cast<int>(r)) {
                    s.track = static_cast<int>(w);
                    break;
                }
            }
            tracks_[w] = tracks_[r];
            info_[w] = info_[r];
        }
        ++w;
    }
    tracks_.resize(w);
    info_.resize(w);
    deadTracks_ = 0;
}

}  // namespace pel
