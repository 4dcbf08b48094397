#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "pel/input/TouchDispatcher.h"

using namespace pel;

namespace {

// A targeted handler that records what it sees and claims when told to.
struct Claimer : TouchDelegate {
    std::string name;
    bool claim;
    std::vector<std::string>* log;
    TouchDispatcher* removeOnBegin = nullptr;
    Claimer(std::string n, bool c, std::vector<std::string>* l) : name(std::move(n)), claim(c), log(l) {}
    bool onTouchBegan(Touch*) override {
        log->push_back(name + " began");
        if (removeOnBegin) removeOnBegin->removeDelegate(this);
        return claim;
    }
    void onTouchEnded(Touch*) override { log->push_back(name + " ended"); }
    void onTouchesBegan(const std::vector<Touch*>& t) override { log->push_back(name + " all-began " + std::to_string(t.size())); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { log->push_back(name + " all-ended " + std::to_string(t.size())); }
};

struct Case {
    const char* what;
    // registration order: name, priority, claims, swallows, targeted
    struct Reg { const char* name; int priority; bool claims; bool swallows; bool targeted; };
    std::vector<Reg> regs;
    std::vector<std::string> expected;  // for one tap
};

TEST(TouchDispatch, PrioritySwallowingAndArrivalOrder) {
    const int menu = TouchDispatcher::kMenuPriority;
    const std::vector<Case> cases = {
        {"lower priority value is asked first; a swallowed touch stops there",
         {{"late", 10, true, true, true}, {"early", -5, true, true, true}},
         {"early began", "early ended"}},
        {"equal priorities: registered later is asked first",
         {{"first", menu, true, true, true}, {"second", menu, true, true, true}},
         {"second began", "second ended"}},
        {"a refused touch goes on to the next handler and to the layers",
         {{"menu", menu, false, true, true}, {"layer", 0, false, false, false}},
         {"menu began", "layer all-began 1", "layer all-ended 1"}},
        {"a claimed touch never reaches all-at-once handlers",
         {{"layer", 0, false, false, false}, {"menu", menu, true, true, true}},
         {"menu began", "menu ended"}},
        {"a claimer that does not swallow lets others see the touch",
         {{"b", 1, true, true, true}, {"a", 0, true, false, true}},
         {"a began", "b began", "a ended", "b ended"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TouchDispatcher d;
        std::vector<std::string> log;
        std::vector<std::unique_ptr<Claimer>> handlers;
        for (auto& r : c.regs) {
            handlers.push_back(std::make_unique<Claimer>(r.name, r.claims, &log));
            if (r.targeted) d.addTargetedDelegate(handlers.back().get(), r.priority, r.swallows);
            else d.addStandardDelegate(handlers.back().get(), r.priority);
        }
        d.touchesBegan({{1, Vec2(5, 5)}});
        d.touchesEnded({{1, Vec2(5, 5)}});
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(d.activeTouchCount(), 0u);
    }
}

TEST(TouchDispatch, HandlersRemovedOrAddedDuringADispatchTakeEffectAfterIt) {
    TouchDispatcher d;
    std::vector<std::string> log;
    Claimer self("self", false, &log);
    Claimer next("next", true, &log);
    self.removeOnBegin = &d;
    d.addTargetedDelegate(&next, 0, true);
    d.addTargetedDelegate(&self, -1, true);
    d.touchesBegan({{1, Vec2()}});
    d.touchesEnded({{1, Vec2()}});
    d.touchesBegan({{2, Vec2()}});
    d.touchesEnded({{2, Vec2()}});
    EXPECT_EQ(log, (std::vector<std::string>{"self began", "next began", "next ended", "next began", "next ended"}));
    EXPECT_FALSE(d.hasDelegate(&self));
}

TEST(TouchDispatch, ASwallowedTouchStaysAwayFromLayersWhenItsClaimerLeaves) {
    TouchDispatcher d;
    std::vector<std::string> log;
    Claimer menu("menu", true, &log);
    Claimer layer("layer", false, &log);
    d.addStandardDelegate(&layer, 0);
    d.addTargetedDelegate(&menu, TouchDispatcher::kMenuPriority, true);
    d.touchesBegan({{1, Vec2()}});
    d.removeDelegate(&menu);  // e.g. its scene was replaced mid-touch
    d.touchesMoved({{1, Vec2(3, 0)}});
    d.touchesEnded({{1, Vec2(3, 0)}});
    d.touchesBegan({{2, Vec2()}});
    d.touchesEnded({{2, Vec2()}});
    EXPECT_EQ(log, (std::vector<std::string>{"menu began", "layer all-began 1", "layer all-ended 1"}));
}

TEST(TouchDispatch, TouchesAreDroppedWhileDisabledAndPhasesWithoutABeginAreIgnored) {
    TouchDispatcher d;
    std::vector<std::string> log;
    Claimer h("h", true, &log);
    d.addTargetedDelegate(&h, 0, true);
    d.setEnabled(false);
    d.touchesBegan({{1, Vec2()}});
    d.setEnabled(true);
    d.touchesEnded({{1, Vec2()}});
    d.touchesMoved({{7, Vec2()}});
    EXPECT_TRUE(log.empty());
}

TEST(TouchDispatch, AClaimedTouchEndingWhileDisabledIsCancelledForItsClaimerWhoMayLeave) {
    // The way a menu pressed just before a fade sees its finger lift: a
    // cancel, during which it may take itself (and others) out.
    struct Leaver : Claimer {
        using Claimer::Claimer;
        TouchDispatcher* d = nullptr;
        std::vector<TouchDelegate*> alsoRemove;
        void onTouchCancelled(Touch*) override {
            log->push_back(name + " cancelled");
            d->removeDelegate(this);
            for (TouchDelegate* o : alsoRemove) d->removeDelegate(o);
        }
    };
    TouchDispatcher d;
    std::vector<std::string> log;
    Leaver first("first", true, &log), second("second", true, &log);
    Claimer bystander("bystander", false, &log);
    first.d = second.d = &d;
    first.alsoRemove = {&bystander};
    d.addTargetedDelegate(&bystander, 5, false);
    d.addTargetedDelegate(&first, 0, false);
    d.addTargetedDelegate(&second, 1, false);
    d.touchesBegan({{1, Vec2()}});
    d.setEnabled(false);
    d.touchesEnded({{1, Vec2()}});
    EXPECT_EQ(log, (std::vector<std::string>{"first began", "second began", "bystander began", "first cancelled",
                                             "second cancelled"}));
    EXPECT_FALSE(d.hasDelegate(&first));
    EXPECT_FALSE(d.hasDelegate(&second));
    EXPECT_FALSE(d.hasDelegate(&bystander));
    EXPECT_EQ(d.activeTouchCount(), 0u);
}

class KeyLayer : public Layer {
public:
    static KeyLayer* make(int* backs) {
        auto* l = new KeyLayer();
        l->init();
        l->backs_ = backs;
        l->autorelease();
        return l;
    }
    void keyBackClicked() override { ++*backs_; }
    int* backs_ = nullptr;
};

TEST(Keys, BackKeyReachesOnlyLayersOnStageWithKeysEnabled) {
    testkit::Harness h;
    int enabled = 0, disabled = 0, offStage = 0;
    Scene* scene = Scene::create();
    KeyLayer* a = KeyLayer::make(&enabled);
    a->setKeypadEnabled(true);
    scene->addChild(a);
    scene->addChild(KeyLayer::make(&disabled));
    RefPtr<KeyLayer> c = KeyLayer::make(&offStage);
    c->setKeypadEnabled(true);
    h.director()->runWithScene(scene);
    h.step();
    h.backKey();
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(offStage, 0);
    a->removeFromParent();
    h.backKey();
    EXPECT_EQ(enabled, 1);
}

TEST(Keys, AGrabTakesTheKeysFromEveryoneUntilReleased) {
    testkit::Harness h;
    int scene1 = 0, panel = 0, top = 0;
    Scene* scene = Scene::create();
    KeyLayer* a = KeyLayer::make(&scene1);
    a->setKeypadEnabled(true);
    scene->addChild(a);
    KeyLayer* b = KeyLayer::make(&panel);  // grabs without being registered
    scene->addChild(b);
    KeyLayer* c = KeyLayer::make(&top);
    c->setKeypadEnabled(true);
    scene->addChild(c);
    h.director()->runWithScene(scene);
    h.step();
    TouchDispatcher* d = h.director()->getTouchDispatcher();
    d->grabKeypad(b);
    h.backKey();
    EXPECT_EQ(std::vector<int>({scene1, panel, top}), std::vector<int>({0, 1, 0}));
    d->grabKeypad(c);  // the last grab wins
    h.backKey();
    EXPECT_EQ(std::vector<int>({scene1, panel, top}), std::vector<int>({0, 1, 1}));
    c->removeFromParent();  // leaving the stage ends its grab
    h.backKey();
    EXPECT_EQ(std::vector<int>({scene1, panel, top}), std::vector<int>({0, 2, 1}));
    d->releaseKeypad(b);
    EXPECT_FALSE(d->isKeypadGrabbed());
    h.backKey();
    EXPECT_EQ(std::vector<int>({scene1, panel, top}), std::vector<int>({1, 2, 1}));
}

}  // namespace
