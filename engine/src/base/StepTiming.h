// The tolerances and limits of the engine's frame-stepped time: actions
// (ActionInterval, RepeatForever and the action manager's compiled tracks)
// and the scheduler's timers. Each path steps its time through the helpers
// here, so the class path and the track path stay in step by construction.
#pragma once

#include <algorithm>
#include <cmath>

namespace pel::timing {

// A run this close to its end is over: float sums of a frame's dt fall a hair
// short of n * dt, and a run of n frames must still end on frame n.
constexpr double kRunEndTolerance = 1e-5;
constexpr float kRunEndToleranceF = static_cast<float>(kRunEndTolerance);
// Runs of an endless action shorter than this run once per frame, never in a
// loop without time passing.
constexpr double kShortestRepeatedRun = 1e-4;
// A step longer than this many runs of an endless action (a long pause)
// skips the whole runs instead of looping over them.
constexpr double kMostRunsPerStep = 1024;
// A timer due within this fires now, so 60 steps of 1/60 s make one second.
constexpr float kTimerTolerance = 1e-4f;

// Inside a run no longer than this, the time fraction never comes out as 1:
// insideRun() keeps elapsed / d below 1 - 1e-5 / d, under 1 - 2^-25 for any
// d up to 1e-5 * 2^25 s (about 335 s), and such a fraction rounds to a float
// below 1.
constexpr double kLongestRunBelowOne = 256;

// True when an endless action of run length d steps the way stepRepeating's
// straight path does whenever it stays inside a run.
inline bool repeatsSteadily(double d) { return d >= kShortestRepeatedRun; }

// True when `elapsed` into a run of length d has not reached its end.
inline bool insideRun(double elapsed, double d) { return elapsed + kRunEndTolerance < d; }

// One frame of a single run of length d: adds dt to `elapsed` and returns the
// run's time fraction. The end lands exactly: t is clamped to 1 and the last
// step passes 1.
inline float stepRun(float& elapsed, float d, float dt) {
    elapsed += dt;
    if (d <= 0 || elapsed + kRunEndToleranceF >= d) {
        elapsed = std::max(elapsed, d);
        return 1.0f;
    }
    return std::min(1.0f, std::max(0.0f, elapsed / d));
}

// One frame of an action that runs again and again; time left over at the
// end of a run goes into the next. `cycleElapsed` is the time into the
// current run of length d. The run `r` gives
//   r.update(t)   the run at time fraction t
//   r.finish()    ends the current run (its update(1) and what else ending
//                 means); false when that removed the action
//   r.restart()   starts the next run
//   r.skip(n)     n whole runs were skipped by a long step
template <class Run>
void stepRepeating(Run& r, double& cycleElapsed, double d, float dt) {
    const double elapsed = cycleElapsed + std::max(0.0f, dt);
    // Most frames fall inside the current run: no run ends, none is skipped.
    if (repeatsSteadily(d) && insideRun(elapsed, d)) {
        cycleElapsed = elapsed;
        r.update(static_cast<float>(elapsed / d));
        return;
    }
    if (!repeatsSteadily(d)) {
        // A (near) zero-length run: once per frame.
        if (r.finish()) r.restart();
        return;
    }
    cycleElapsed = elapsed;
    if (cycleElapsed > d * kMostRunsPerStep) {
        const double skipped = std::floor(cycleElapsed / d) - 1;
        cycleElapsed -= skipped * d;
        r.skip(skipped);
    }
    while (cycleElapsed + kRunEndTolerance >= d) {
        if (!r.finish()) return;
        cycleElapsed = std::max(0.0, cycleElapsed - d);
        r.restart();
    }
    r.update(static_cast<float>(cycleElapsed / d));
}

}  // namespace pel::timing
