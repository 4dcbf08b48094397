// The action manager's compiled tracks, as records (see ActionManager.h).
#pragma once

#include <cstdint>

#include "actions/ActionLeg.h"
#include "pel/actions/ActionManager.h"

namespace pel {

// A compiled action: a leg, or a sequence of legs (run as the left-nested
// pairs Sequence::create builds), once or forever. The step reads one
// 48-byte Track per track; the rest (the legs as the classes describe them,
// the levels of a longer sequence, the handle and the entry) lies in the
// TrackInfo of the same index, read only when a run or a part ends. The
// Track keeps a copy of level 1's part and of the kind and span of the leg
// that part runs (leg 0 for a single leg), refreshed after each such step.
struct ActionManager::Track {
    // The two flags, then the way the track runs in the bits above them.
    enum : uint8_t {
        kRemoved = 1,
        kPaused = 2,
        // Forever, one or two legs, long enough to step without looping;
        // halves: two legs of equal length, the run no longer than
        // timing::kLongestRunBelowOne.
        kSteadyOne = 1 << 2,
        kSteadyPair = 2 << 2,
        kSteadyHalves = 3 << 2,
        // Once, one or two legs, longer than zero.
        kOnceOne = 4 << 2,
        kOncePair = 5 << 2,
        // Three or four legs, forever (as steady) or once (as above); the
        // walk down the levels reads the TrackInfo's parts and splits.
        kSteadyLegs = 6 << 2,
        kOnceLegs = 7 << 2,
    };
    Node* node = nullptr;  // kept by its entry
    // Time into the current run, kept as the classes keep it: in a double
    // when forever (RepeatForever), in a float for a single run.
    union {
        double cycleElapsed = 0;
        float elapsed;
    };
    // One run: a float's value, in a double so the endless step divides by
    // it without a conversion.
    double duration = 0;
    float split = 0;  // level 1's split
    uint8_t state = 0;        // flags and way; a way without flags = running straight
    int8_t last = 0;          // level 1's part
    bool halves = false;      // a pair of equal parts: their times are exact doublings
    ActionLeg::Kind kind = {};  // the current leg's
    ActionLeg::Span span;        // the current leg's

    bool live() const { return !(state & kRemoved); }
    bool idle() const { return state & (kRemoved | kPaused); }
    void setPaused(bool p) { state = static_cast<uint8_t>(p ? state | kPaused : state & ~kPaused); }
};
struct ActionManager::TrackInfo {
    Action* action = nullptr;  // kept by its entry's slot; null once removed
    Entry* entry = nullptr;
    bool forever = false;
    bool quietPair = false;  // forever, two legs, neither a fade (ActionManager::PairRun)
    uint8_t legs = 1;
    // Level j (1..legs-1) pairs levels 0..j-1 with leg j.
    int8_t last[kMaxLegs] = {};
    bool firstStarted[kMaxLegs] = {};
    float split[kMaxLegs] = {};
    ActionLeg leg[kMaxLegs];
};

}  // namespace pel
