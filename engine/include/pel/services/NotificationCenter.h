// Named notifications between engine objects.
//
// Observers are not retained: an object that observes must remove itself
// (removeAllObservers(this)) before it is destroyed. An observer may add or
// remove observers, itself included, while a notification is being posted:
// removed observers are not called again in that post, observers added during
// a post are first called by the next one.
//
// Game-thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pel/base/Ref.h"

namespace pel {

class NotificationCenter {
public:
    static NotificationCenter* getInstance();
    static void destroyInstance();

    // Calls (target->*selector)(object) for every post of `name`. With a
    // non-null `sender`, only posts from that sender (or with no sender)
    // reach the observer. A second registration of the same target and name
    // is ignored.
    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* sender = nullptr);
    // A function observer, identified by `target` for removal.
    void addObserver(Ref* target, std::function<void(Ref*)> fn, const std::string& name,
                     Ref* sender = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    // Returns how many registrations were removed.
    int removeAllObservers(Ref* target);

    // The observer receives `object`; when the post has none, the observer's
    // own registered sender.
    void postNotification(const std::string& name, Ref* object = nullptr);

    size_t observerCount() const;
    bool isObserving(Ref* target, const std::string& name) const;

private:
    struct Observer {
        Ref* target;
        SEL_CallFuncO selector;
        std::function<void(Ref*)> fn;
        std::string name;
        Ref* sender;
        bool dead;
    };
    void add(Observer o);
    void compact();

    std::vector<Observer> observers_;
    int posting_ = 0;
};

}  // namespace pel
