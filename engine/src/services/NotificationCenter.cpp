#include "pel/services/NotificationCenter.h"

#include <algorithm>
#include <memory>

namespace pel {

namespace {
std::unique_ptr<NotificationCenter> g_instance;
}

NotificationCenter* NotificationCenter::getInstance() {
    if (!g_instance) g_instance.reset(new NotificationCenter());
    return g_instance.get();
}

void NotificationCenter::destroyInstance() { g_instance.reset(); }

void NotificationCenter::add(Observer o) {
    if (!o.target) return;
    if (isObserving(o.target, o.name)) return;
    observers_.push_back(std::move(o));
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* sender) {
    if (!selector) return;
    add(Observer{target, selector, nullptr, name, sender, false});
}

void NotificationCenter::addObserver(Ref* target, std::function<void(Ref*)> fn, const std::string& name,
                                     Ref* sender) {
    if (!fn) return;
    add(Observer{target, nullptr, std::move(fn), name, sender, false});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (auto& o : observers_)
        if (!o.dead && o.target == target && o.name == name) o.dead = true;
    compact();
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int n = 0;
    for (auto& o : observers_)
        if (!o.dead && o.target == target) {
            o.dead = true;
            ++n;
        }
    compact();
    return n;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++posting_;
    // Index loop: observers added during the post land beyond `end`, and the
    // vector is only compacted once no post is running.
    const size_t end = observers_.size();
    for (size_t i = 0; i < end; ++i) {
        if (observers_[i].dead || observers_[i].name != name) continue;
        if (object && observers_[i].sender && observers_[i].sender != object) continue;
        Ref* arg = object ? object : observers_[i].sender;
        if (observers_[i].selector) {
            Ref* target = observers_[i].target;
            SEL_CallFuncO sel = observers_[i].selector;
            (target->*sel)(arg);
        } else {
            // Copy: the call may add observers and move the vector.
            std::function<void(Ref*)> fn = observers_[i].fn;
            fn(arg);
        }
    }
    --posting_;
    compact();
}

void NotificationCenter::compact() {
    if (posting_ > 0) return;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.dead; }),
                     observers_.end());
}

size_t NotificationCenter::observerCount() const {
    size_t n = 0;
    for (auto& o : observers_)
        if (!o.dead) ++n;
    return n;
}

bool NotificationCenter::isObserving(Ref* target, const std::string& name) const {
    for (auto& o : observers_)
        if (!o.dead && o.target == target && o.name == name) return true;
    return false;
}

}  // namespace pel
