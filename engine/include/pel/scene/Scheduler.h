// Per-target timers and per-frame updates. Targets are nodes; a target's
// entries are paused while it is off stage and removed by its cleanup.
// Callbacks may schedule, unschedule or remove nodes while the scheduler runs.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "pel/base/Ref.h"
#include "pel/base/RefPtr.h"

namespace pel {

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // interval 0 = every frame; repeat = extra runs after the first
    // (kRepeatForever for endless); delay before the first run.
    void schedule(Ref* target, SEL_Schedule selector, float interval, unsigned repeat, float delay,
                  bool paused);
    void schedule(Ref* target, std::function<void(float)> fn, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(Ref* target, SEL_Schedule selector);
    void unschedule(Ref* target, const std::string& key);
    bool isScheduled(Ref* target, SEL_Schedule selector) const;
    bool isScheduled(Ref* target, const std::string& key) const;

    void scheduleUpdate(Ref* target, bool paused, std::function<void(float)> fn);
    void unscheduleUpdate(Ref* target);

    void unscheduleAllForTarget(Ref* target);
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    // System hook run after the timers each frame (the action manager).
    void setPostUpdate(std::function<void(float)> fn) { post_ = std::move(fn); }

    void update(float dt);

private:
    struct Timer {
        SEL_Schedule selector = nullptr;
        std::function<void(float)> fn;
        std::string key;
        float interval = 0, delay = 0, elapsed = -1;
        unsigned repeat = 0, runs = 0;
        bool useDelay = false;
        bool dead = false;
    };
    struct Entry {
        RefPtr<Ref> keep;  // targets stay alive while they have timers
        bool paused = false;
        std::vector<Timer> timers;
        std::function<void(float)> update;
        bool updateDead = false;
    };

    Entry& entryFor(Ref* target, bool paused);
    void addTimer(Ref* target, Timer t, bool paused);
    void compact();

    std::unordered_map<Ref*, Entry> entries_;
    std::vector<Ref*> order_;  // insertion order of targets, for a stable run order
    std::function<void(float)> post_;
    int running_ = 0;
};

}  // namespace pel
