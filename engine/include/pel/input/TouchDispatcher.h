// Routes touches to targeted handlers (one touch each, by priority, may claim
// and swallow) and then to all-at-once handlers (the touches nobody swallowed).
//
// Priority: lower numbers are asked first; among equal priorities the handler
// registered later is asked first. Menus register at kMenuPriority.
// Handlers added or removed while a touch is being dispatched take effect
// after that dispatch.
#pragma once

#include <climits>
#include <map>
#include <vector>

#include "pel/base/RefPtr.h"
#include "pel/input/Touch.h"

namespace pel {

class Ref;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class TouchDispatcher {
public:
    static constexpr int kMenuPriority = -2147483647;

    // `owner` (may be null) is kept alive while the handler is registered.
    void addTargetedDelegate(TouchDelegate* d, int priority, bool swallows, Ref* owner = nullptr);
    void addStandardDelegate(TouchDelegate* d, int priority, Ref* owner = nullptr);
    void removeDelegate(TouchDelegate* d);
    void removeAllDelegates();
    bool hasDelegate(const TouchDelegate* d) const;
    void setPriority(TouchDelegate* d, int priority);

    // While disabled (scene transitions) touches and the back and menu keys
    // are dropped; a touch claimed before ends as cancelled for its claimer.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Entry from the platform: touches with ids and world locations.
    void touchesBegan(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesMoved(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesEnded(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesCancelled(const std::vector<std::pair<int, Vec2>>& touches);

    // Keypad.
    void addKeypadDelegate(KeypadDelegate* d);
    void removeKeypadDelegate(KeypadDelegate* d);  // also ends its grab
    // A panel over the scene takes the keys for itself: while any delegate
    // holds a grab, the back and menu keys go only to the one that grabbed
    // last (the others, registered or not, get none). A grabber need not be
    // registered; it must release before it goes away.
    void grabKeypad(KeypadDelegate* d);
    void releaseKeypad(KeypadDelegate* d);
    bool isKeypadGrabbed() const { return !keypadGrabs_.empty(); }
    void dispatchBackKey();
    void dispatchMenuKey();

    size_t activeTouchCount() const { return active_.size(); }

private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool targeted;
        bool swallows;
        unsigned long seq;
        RefPtr<Ref> owner;
        std::vector<int> claimed;  // touch ids claimed (targeted only)
    };
    struct Pending { bool add; Handler h; };

    void addHandler(Handler h);
    // One phase of some touches: track them, offer them to the targeted
    // handlers, then what nobody swallowed to the all-at-once ones (or, while
    // disabled, cancel claimed ones for their claimers), forget ended ones,
    // apply the registrations made meanwhile.
    void dispatch(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches);
    std::vector<RefPtr<Touch>> trackTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& input);
    void offerToTargeted(TouchPhase phase, std::vector<Touch*>& rest);
    void dropSwallowed(std::vector<Touch*>& rest) const;
    void offerToAllAtOnce(TouchPhase phase, const std::vector<Touch*>& rest);
    void cancelForClaimers(const std::vector<RefPtr<Touch>>& touches);
    void forget(const std::vector<RefPtr<Touch>>& touches);
    // Moves the handlers that match out of the list, into `into`.
    template <class Match>
    void takeHandlers(Match match, std::vector<Handler>& into);
    void applyPending();
    void sortHandlers();

    std::vector<Handler> handlers_;
    std::vector<Pending> pending_;
    std::vector<KeypadDelegate*> keypad_;
    std::vector<KeypadDelegate*> keypadGrabs_;  // the last one takes the keys
    std::map<int, RefPtr<Touch>> active_;
    // Touches a targeted handler swallowed when they began: they never reach
    // all-at-once handlers, even if that handler goes away mid-touch.
    std::vector<int> swallowed_;
    unsigned long seq_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
};

}  // namespace pel
