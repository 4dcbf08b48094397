#include "pel/input/TouchDispatcher.h"

#include <algorithm>

#include "pel/base/Log.h"
#include "pel/base/Ref.h"

namespace pel {

void TouchDispatcher::addTargetedDelegate(TouchDelegate* d, int priority, bool swallows, Ref* owner) {
    if (d) addHandler(Handler{d, priority, true, swallows, ++seq_, owner, {}});
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* d, int priority, Ref* owner) {
    if (d) addHandler(Handler{d, priority, false, false, ++seq_, owner, {}});
}

void TouchDispatcher::addHandler(Handler h) {
    if (dispatching_) {
        pending_.push_back({true, std::move(h)});
        return;
    }
    removeDelegate(h.delegate);
    handlers_.push_back(std::move(h));
    sortHandlers();
}

void TouchDispatcher::removeDelegate(TouchDelegate* d) {
    if (!d) return;
    if (dispatching_) {
        // Stop delivering at once; the slot goes after this dispatch.
        for (auto& h : handlers_)
            if (h.delegate == d) h.delegate = nullptr;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->add && it->h.delegate == d) it = pending_.erase(it);
            else ++it;
        }
        Handler h{d, 0, false, false, 0, nullptr, {}};
        pending_.push_back({false, std::move(h)});
        return;
    }
    std::vector<Handler> removed;  // owners released after the list is consistent
    takeHandlers([d](const Handler& h) { return h.delegate == d; }, removed);
}

void TouchDispatcher::removeAllDelegates() {
    if (dispatching_) {
        for (auto& h : handlers_) h.delegate = nullptr;
        pending_.clear();
        return;
    }
    std::vector<Handler> removed;
    removed.swap(handlers_);
    pending_.clear();
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* d) const {
    for (auto& h : handlers_)
        if (h.delegate == d) return true;
    for (auto& p : pending_)
        if (p.add && p.h.delegate == d) return true;
    return false;
}

void TouchDispatcher::setPriority(TouchDelegate* d, int priority) {
    for (auto& h : handlers_)
        if (h.delegate == d) h.priority = priority;
    if (!dispatching_) sortHandlers();
}

void TouchDispatcher::sortHandlers() {
    // Lower priority value first; among equals the later registration first.
    std::stable_sort(handlers_.begin(), handlers_.end(), [](const Handler& a, const Handler& b) {
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.seq > b.seq;
    });
}

template <class Match>
void TouchDispatcher::takeHandlers(Match match, std::vector<Handler>& into) {
    for (auto it = handlers_.begin(); it != handlers_.end();) {
        if (match(*it)) {
            into.push_back(std::move(*it));
            it = handlers_.erase(it);
        } else {
            ++it;
        }
    }
}

void TouchDispatcher::applyPending() {
    if (dispatching_) return;
    std::vector<Handler> removed;
    takeHandlers([](const Handler& h) { return !h.delegate; }, removed);
    std::vector<Pending> pend;
    pend.swap(pending_);
    for (auto& p : pend) {
        // Both drop the delegate's current registration; an add then puts
        // the new one in its place.
        TouchDelegate* d = p.h.delegate;
        takeHandlers([d](const Handler& h) { return h.delegate == d; }, removed);
        if (p.add) handlers_.push_back(std::move(p.h));
    }
    sortHandlers();
}

void TouchDispatcher::touchesBegan(const std::vector<std::pair<int, Vec2>>& t) { dispatch(TouchPhase::Began, t); }
void TouchDispatcher::touchesMoved(const std::vector<std::pair<int, Vec2>>& t) { dispatch(TouchPhase::Moved, t); }
void TouchDispatcher::touchesEnded(const std::vector<std::pair<int, Vec2>>& t) { dispatch(TouchPhase::Ended, t); }
void TouchDispatcher::touchesCancelled(const std::vector<std::pair<int, Vec2>>& t) {
    dispatch(TouchPhase::Cancelled, t);
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& input) {
    const std::vector<RefPtr<Touch>> touches = trackTouches(phase, input);
    const bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    // Handlers added or removed from here on wait for applyPending().
    ++dispatching_;
    if (enabled_ && !touches.empty()) {
        std::vector<Touch*> rest;
        for (auto& t : touches) rest.push_back(t.get());
        offerToTargeted(phase, rest);
        if (phase != TouchPhase::Began) dropSwallowed(rest);
        if (!rest.empty()) offerToAllAtOnce(phase, rest);
    } else if (ending) {
        cancelForClaimers(touches);
    }
    --dispatching_;
    if (ending) forget(touches);
    applyPending();
}

std::vector<RefPtr<Touch>> TouchDispatcher::trackTouches(TouchPhase phase,
                                                         const std::vector<std::pair<int, Vec2>>& input) {
    // The touch objects stay consistent even while input is off, so a touch
    // that began before a transition does not confuse later phases.
    std::vector<RefPtr<Touch>> touches;
    for (auto& [id, loc] : input) {
        if (phase == TouchPhase::Began) {
            RefPtr<Touch> t = Touch::create(id, loc);
            active_[id] = t;
            touches.push_back(t);
        } else {
            auto it = active_.find(id);
            if (it == active_.end()) continue;  // never began (or began while off)
            it->second->moveTo(loc);
            touches.push_back(it->second);
        }
    }
    return touches;
}

void TouchDispatcher::offerToTargeted(TouchPhase phase, std::vector<Touch*>& rest) {
    // One touch at a time, in priority order; a swallowing claimer takes the
    // touch out of `rest`.
    const bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    for (size_t hi = 0; hi < handlers_.size() && !rest.empty(); ++hi) {
        if (!handlers_[hi].targeted) continue;
        for (auto it = rest.begin(); it != rest.end();) {
            Handler& h = handlers_[hi];
            if (!h.delegate) break;
            Touch* t = *it;
            bool claimedHere = false;
            if (phase == TouchPhase::Began) {
                RefPtr<Ref> keep = h.owner;
                if (h.delegate->onTouchBegan(t)) {
                    Handler& hh = handlers_[hi];
                    if (hh.delegate) hh.claimed.push_back(t->getID());
                    claimedHere = true;
                }
            } else {
                auto c = std::find(h.claimed.begin(), h.claimed.end(), t->getID());
                if (c != h.claimed.end()) {
                    claimedHere = true;
                    if (ending) h.claimed.erase(c);
                    RefPtr<Ref> keep = h.owner;
                    TouchDelegate* d = h.delegate;
                    if (phase == TouchPhase::Moved) d->onTouchMoved(t);
                    else if (phase == TouchPhase::Ended) d->onTouchEnded(t);
                    else d->onTouchCancelled(t);
                }
            }
            if (claimedHere && handlers_[hi].swallows) {
                if (phase == TouchPhase::Began) swallowed_.push_back(t->getID());
                it = rest.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void TouchDispatcher::dropSwallowed(std::vector<Touch*>& rest) const {
    rest.erase(std::remove_if(rest.begin(), rest.end(),
                              [this](Touch* t) {
                                  return std::find(swallowed_.begin(), swallowed_.end(), t->getID()) !=
                                         swallowed_.end();
                              }),
               rest.end());
}

void TouchDispatcher::offerToAllAtOnce(TouchPhase phase, const std::vector<Touch*>& rest) {
    for (size_t hi = 0; hi < handlers_.size(); ++hi) {
        Handler& h = handlers_[hi];
        if (h.targeted || !h.delegate) continue;
        RefPtr<Ref> keep = h.owner;
        TouchDelegate* d = h.delegate;
        switch (phase) {
            case TouchPhase::Began: d->onTouchesBegan(rest); break;
            case TouchPhase::Moved: d->onTouchesMoved(rest); break;
            case TouchPhase::Ended: d->onTouchesEnded(rest); break;
            case TouchPhase::Cancelled: d->onTouchesCancelled(rest); break;
        }
    }
}

void TouchDispatcher::cancelForClaimers(const std::vector<RefPtr<Touch>>& touches) {
    // Input is off: a touch a targeted handler claimed still ends for it, as
    // a cancel, so menus unselect.
    for (size_t hi = 0; hi < handlers_.size(); ++hi) {
        for (auto& t : touches) {
            Handler& h = handlers_[hi];
            if (!h.targeted || !h.delegate) break;
            auto c = std::find(h.claimed.begin(), h.claimed.end(), t->getID());
            if (c == h.claimed.end()) continue;
            h.claimed.erase(c);
            RefPtr<Ref> keep = h.owner;
            h.delegate->onTouchCancelled(t.get());
        }
    }
}

void TouchDispatcher::forget(const std::vector<RefPtr<Touch>>& touches) {
    for (auto& t : touches) {
        active_.erase(t->getID());
        swallowed_.erase(std::remove(swallowed_.begin(), swallowed_.end(), t->getID()), swallowed_.end());
    }
}

void TouchDispatcher::addKeypadDelegate(KeypadDelegate* d) {
    if (!d) return;
    if (std::find(keypad_.begin(), keypad_.end(), d) == keypad_.end()) keypad_.push_back(d);
}

void TouchDispatcher::removeKeypadDelegate(KeypadDelegate* d) {
    std::replace(keypad_.begin(), keypad_.end(), d, static_cast<KeypadDelegate*>(nullptr));
    keypad_.erase(std::remove(keypad_.begin(), keypad_.end(), nullptr), keypad_.end());
    releaseKeypad(d);
}

void TouchDispatcher::grabKeypad(KeypadDelegate* d) {
    if (!d) return;
    releaseKeypad(d);  // a second grab moves it to the top
    keypadGrabs_.push_back(d);
}

void TouchDispatcher::releaseKeypad(KeypadDelegate* d) {
    keypadGrabs_.erase(std::remove(keypadGrabs_.begin(), keypadGrabs_.end(), d), keypadGrabs_.end());
}

void TouchDispatcher::dispatchBackKey() {
    if (!enabled_) return;
    if (!keypadGrabs_.empty()) {
        keypadGrabs_.back()->keyBackClicked();
        return;
    }
    // Snapshot: a handler may replace the scene (and unregister others).
    std::vector<KeypadDelegate*> snap = keypad_;
    for (KeypadDelegate* d : snap)
        if (std::find(keypad_.begin(), keypad_.end(), d) != keypad_.end()) d->keyBackClicked();
}

void TouchDispatcher::dispatchMenuKey() {
    if (!enabled_) return;
    if (!keypadGrabs_.empty()) {
        keypadGrabs_.back()->keyMenuClicked();
        return;
    }
    std::vector<KeypadDelegate*> snap = keypad_;
    for (KeypadDelegate* d : snap)
        if (std::find(keypad_.begin(), keypad_.end(), d) != keypad_.end()) d->keyMenuClicked();
}

}  // namespace pel
