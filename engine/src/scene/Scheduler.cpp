#include "pel/scene/Scheduler.h"

#include <algorithm>

#include "base/StepTiming.h"

namespace pel {

Scheduler::Entry& Scheduler::entryFor(Ref* target, bool paused) {
    auto it = entries_.find(target);
    if (it != entries_.end()) return it->second;
    Entry& e = entries_[target];
    e.keep = target;
    e.paused = paused;
    order_.push_back(target);
    return e;
}

void Scheduler::addTimer(Ref* target, Timer t, bool paused) {
    if (!target) return;
    Entry& e = entryFor(target, paused);
    // Re-scheduling the same selector or key updates the existing timer.
    for (auto& old : e.timers) {
        if (old.dead) continue;
        bool same = (t.selector && old.selector == t.selector) || (!t.key.empty() && old.key == t.key);
        if (same) {
            old.dead = true;
        }
    }
    e.timers.push_back(std::move(t));
}

void Scheduler::schedule(Ref* target, SEL_Schedule selector, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (!selector) return;
    Timer t;
    t.selector = selector;
    t.interval = interval;
    t.repeat = repeat;
    t.delay = delay;
    t.useDelay = delay > 0;
    addTimer(target, std::move(t), paused);
}

void Scheduler::schedule(Ref* target, std::function<void(float)> fn, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!fn) return;
    Timer t;
    t.fn = std::move(fn);
    t.key = key;
    t.interval = interval;
    t.repeat = repeat;
    t.delay = delay;
    t.useDelay = delay > 0;
    addTimer(target, std::move(t), paused);
}

void Scheduler::unschedule(Ref* target, SEL_Schedule selector) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    for (auto& t : it->second.timers)
        if (t.selector == selector) t.dead = true;
    if (!running_) compact();
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    for (auto& t : it->second.timers)
        if (!t.key.empty() && t.key == key) t.dead = true;
    if (!running_) compact();
}

bool Scheduler::isScheduled(Ref* target, SEL_Schedule selector) const {
    auto it = entries_.find(target);
    if (it == entries_.end()) return false;
    for (auto& t : it->second.timers)
        if (!t.dead && t.selector == selector) return true;
    return false;
}

bool Scheduler::isScheduled(Ref* target, const std::string& key) const {
    auto it = entries_.find(target);
    if (it == entries_.end()) return false;
    for (auto& t : it->second.timers)
        if (!t.dead && t.key == key) return true;
    return false;
}

void Scheduler::scheduleUpdate(Ref* target, bool paused, std::function<void(float)> fn) {
    if (!target || !fn) return;
    Entry& e = entryFor(target, paused);
    e.update = std::move(fn);
    e.updateDead = false;
}

void Scheduler::unscheduleUpdate(Ref* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    it->second.updateDead = true;
    if (!running_) compact();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    for (auto& t : it->second.timers) t.dead = true;
    it->second.updateDead = true;
    if (!running_) compact();
}

void Scheduler::pauseTarget(Ref* target) {
    auto it = entries_.find(target);
    if (it != entries_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    auto it = entries_.find(target);
    if (it != entries_.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const {
    auto it = entries_.find(target);
    return it != entries_.end() && it->second.paused;
}

void Scheduler::update(float dt) {
    ++running_;
    // Per-frame updates first, then timers, in target insertion order.
    // Targets added during this pass run from the next frame.
    size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        auto it = entries_.find(order_[i]);
        if (it == entries_.end()) continue;
        Entry& e = it->second;
        if (e.paused || e.updateDead || !e.update) continue;
        auto fn = e.update;  // the callback may unschedule itself
        fn(dt);
    }
    for (size_t i = 0; i < n; ++i) {
        Ref* target = order_[i];
        auto it = entries_.find(target);
        if (it == entries_.end() || it->second.paused) continue;
        // Index loop: callbacks may append timers to this very entry. The
        // map itself never rehashes underneath us because new targets only
        // insert into entries_ (unordered_map keeps references stable).
        const size_t tn = it->second.timers.size();  // timers added now start next frame
        for (size_t k = 0; k < tn && k < it->second.timers.size(); ++k) {
            Timer* t = &it->second.timers[k];
            if (t->dead) continue;
            // Time counts from the first frame after scheduling; a small
            // tolerance keeps 60 steps of 1/60 s equal to one second.
            t->elapsed = (t->elapsed < 0 ? 0 : t->elapsed) + dt;
            float due = t->useDelay ? t->delay : t->interval;
            if (t->elapsed + timing::kTimerTolerance < due) continue;
            float passed = t->elapsed;
            t->elapsed = 0;
            t->useDelay = false;
            bool last = t->repeat != kRepeatForever && t->runs >= t->repeat;
            ++t->runs;
            if (last) t->dead = true;
            // Copy the callable: running it may reallocate the timer list.
            SEL_Schedule sel = t->selector;
            std::function<void(float)> fn = t->fn;
            if (sel) (target->*sel)(passed);
            else if (fn) fn(passed);
            it = entries_.find(target);
            if (it == entries_.end() || it->second.paused) break;
        }
    }
    --running_;
    if (post_) post_(dt);
    if (!running_) compact();
}

void Scheduler::compact() {
    // Released after the walk: a target's destructor may call back into us.
    std::vector<RefPtr<Ref>> released;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        e.timers.erase(std::remove_if(e.timers.begin(), e.timers.end(), [](const Timer& t) { return t.dead; }),
                       e.timers.end());
        if (e.updateDead) {
            e.update = nullptr;
            e.updateDead = false;
        }
        if (e.timers.empty() && !e.update) {
            Ref* target = it->first;
            order_.erase(std::remove(order_.begin(), order_.end(), target), order_.end());
            released.push_back(std::move(e.keep));
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pel
