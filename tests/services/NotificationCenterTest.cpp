#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pel/base/RefPtr.h"
#include "pel/services/NotificationCenter.h"

using pel::NotificationCenter;

namespace {

std::vector<std::string> g_calls;

class Listener : public pel::Ref {
public:
    explicit Listener(std::string name) : name_(std::move(name)) {}
    ~Listener() override { NotificationCenter::getInstance()->removeAllObservers(this); }
    void onEvent(pel::Ref* obj) {
        g_calls.push_back(name_ + (obj ? ":obj" : ""));
        last = obj;
    }
    void onEventRemoveSelf(pel::Ref*) {
        g_calls.push_back(name_ + ":self-remove");
        NotificationCenter::getInstance()->removeObserver(this, "event_come_to_foreground");
    }
    void onEventRemoveOther(pel::Ref*) {
        g_calls.push_back(name_ + ":remove-other");
        if (other) NotificationCenter::getInstance()->removeAllObservers(other);
    }
    pel::Ref* last = nullptr;
    pel::Ref* other = nullptr;

private:
    std::string name_;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    void TearDown() override { NotificationCenter::destroyInstance(); }
    NotificationCenter* nc = NotificationCenter::getInstance();
};

TEST_F(NotificationCenterTest, PostReachesObserversOfThatNameInOrder) {
    auto a = pel::adopt(new Listener("a"));
    auto b = pel::adopt(new Listener("b"));
    nc->addObserver(a, callfuncO_selector(Listener::onEvent), "event_come_to_foreground");
    nc->addObserver(b, callfuncO_selector(Listener::onEvent), "event_come_to_foreground");
    nc->addObserver(b, callfuncO_selector(Listener::onEvent), "event_come_to_foreground");  // ignored
    nc->addObserver(a, callfuncO_selector(Listener::onEvent), "other");
    EXPECT_EQ(nc->observerCount(), 3u);
    EXPECT_EQ(a->getReferenceCount(), 1u);  // not retained

    nc->postNotification("event_come_to_foreground");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b"}));
    g_calls.clear();
    auto payload = pel::adopt(new Listener("payload"));
    nc->postNotification("other", payload);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:obj"}));
    EXPECT_EQ(a->last, payload.get());
    g_calls.clear();
    nc->postNotification("nobody");
    EXPECT_TRUE(g_calls.empty());

    nc->removeObserver(a, "event_come_to_foreground");
    nc->postNotification("event_come_to_foreground");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b"}));
    EXPECT_EQ(nc->removeAllObservers(a), 1);
    EXPECT_FALSE(nc->isObserving(a, "other"));
}

TEST_F(NotificationCenterTest, SenderFilterLimitsWhichPostsArrive) {
    auto a = pel::adopt(new Listener("a"));
    auto s1 = pel::adopt(new Listener("s1"));
    auto s2 = pel::adopt(new Listener("s2"));
    nc->addObserver(a, callfuncO_selector(Listener::onEvent), "n", s1);
    nc->postNotification("n", s2);
    EXPECT_TRUE(g_calls.empty());
    nc->postNotification("n", s1);
    nc->postNotification("n");  // no sender: the observer gets its own
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:obj", "a:obj"}));
    EXPECT_EQ(a->last, s1.get());
}

TEST_F(NotificationCenterTest, ObserversMayRemoveThemselvesOrOthersDuringAPost) {
    auto a = pel::adopt(new Listener("a"));
    auto b = pel::adopt(new Listener("b"));
    auto c = pel::adopt(new Listener("c"));
    auto d = pel::adopt(new Listener("d"));
    b->other = c;
    const char* n = "event_come_to_foreground";
    nc->addObserver(a, callfuncO_selector(Listener::onEventRemoveSelf), n);
    nc->addObserver(b, callfuncO_selector(Listener::onEventRemoveOther), n);
    nc->addObserver(c, callfuncO_selector(Listener::onEvent), n);
    nc->addObserver(d, callfuncO_selector(Listener::onEvent), n);
    nc->postNotification(n);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:self-remove", "b:remove-other", "d"}));
    g_calls.clear();
    nc->postNotification(n);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:remove-other", "d"}));
    EXPECT_EQ(nc->observerCount(), 2u);
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostWaitsForTheNext) {
    auto a = pel::adopt(new Listener("a"));
    auto late = pel::adopt(new Listener("late"));
    nc->addObserver(a, [&](pel::Ref*) {
        g_calls.push_back("a");
        nc->addObserver(late, callfuncO_selector(Listener::onEvent), "n");
    }, "n");
    nc->postNotification("n");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a"}));
    g_calls.clear();
    nc->postNotification("n");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "late"}));
}

TEST_F(NotificationCenterTest, DestroyedObserverIsGoneAndObserverDestroyedInsideItsCall) {
    {
        auto a = pel::adopt(new Listener("a"));
        nc->addObserver(a, callfuncO_selector(Listener::onEvent), "n");
    }
    EXPECT_EQ(nc->observerCount(), 0u);
    nc->postNotification("n");
    EXPECT_TRUE(g_calls.empty());

    // An observer released from inside its own callback (its destructor
    // removes it) does not disturb the rest of the post.
    pel::RefPtr<Listener> doomed = pel::adopt(new Listener("doomed"));
    auto after = pel::adopt(new Listener("after"));
    Listener* raw = doomed.get();
    nc->addObserver(raw, [&](pel::Ref*) { doomed.reset(); }, "n");
    nc->addObserver(after, callfuncO_selector(Listener::onEvent), "n");
    nc->postNotification("n");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"after"}));
    EXPECT_EQ(nc->observerCount(), 1u);
}

}  // namespace
