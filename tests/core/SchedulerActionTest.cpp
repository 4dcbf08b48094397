#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "pel/actions/ActionManager.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/scene/Scheduler.h"

using namespace pel;
using coretest::Probe;
using coretest::SlideX;

namespace {

struct Stage {
    std::vector<std::string> ev;  // outlives the harness: nodes log into it on teardown
    testkit::Harness h;
    Scene* scene = nullptr;
    Stage() {
        scene = Scene::create();
        h.director()->runWithScene(scene);
        h.step();
    }
    size_t count(const std::string& e) const { return static_cast<size_t>(std::count(ev.begin(), ev.end(), e)); }
};

TEST(Scheduler, OnceFiresAfterItsDelayInWholeFrames) {
    Stage s;
    Probe* p = Probe::make("p", &s.ev);
    s.scene->addChild(p);
    p->scheduleOnce(static_cast<SEL_Schedule>(&Probe::once), 1.0f);
    s.h.step(59);
    EXPECT_EQ(s.count("once p"), 0u);
    s.h.step(1);
    EXPECT_EQ(s.count("once p"), 1u);
    s.h.step(120);
    EXPECT_EQ(s.count("once p"), 1u);
}

TEST(Scheduler, DelaysDieWithTheirSceneAndWaitWhileOffStage) {
    Stage s;
    Probe* onStage = Probe::make("on", &s.ev);
    s.scene->addChild(onStage);
    onStage->schedule(static_cast<SEL_Schedule>(&Probe::tick));
    s.h.step(3);
    EXPECT_EQ(s.count("tick on"), 3u);

    // Off stage: scheduled but paused until it enters.
    RefPtr<Probe> offStage = Probe::make("off", &s.ev);
    offStage->scheduleOnce(static_cast<SEL_Schedule>(&Probe::once), 0.1f);
    s.h.step(20);
    EXPECT_EQ(s.count("once off"), 0u);
    s.scene->addChild(offStage.get());
    s.h.step(6);
    EXPECT_EQ(s.count("once off"), 1u);

    // Replacing the scene cleans its nodes up: no more ticks.
    s.h.director()->replaceScene(Scene::create());
    s.h.step();
    size_t ticks = s.count("tick on");
    s.h.step(10);
    EXPECT_EQ(s.count("tick on"), ticks);
}

TEST(Scheduler, PausingTheDirectorFreezesTimersAndActions) {
    Stage s;
    Node* n = Node::create();
    s.scene->addChild(n);
    n->runAction(SlideX::make(1.0f, 60));
    s.h.step(30);
    float x = n->getPositionX();
    s.h.director()->pause();
    s.h.step(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), x);
    s.h.director()->resume();
    s.h.step(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60);
}

TEST(Actions, LandExactlyOnTheEndAndReleaseTheNode) {
    Stage s;
    Node* n = Node::create();
    s.scene->addChild(n);
    n->setPositionX(10);
    n->runAction(SlideX::make(0.5f, 33.3f));
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    s.h.step(29);
    EXPECT_LT(n->getPositionX(), 33.3f);
    s.h.step(1);
    EXPECT_EQ(n->getPositionX(), 33.3f);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_EQ(s.h.director()->getActionManager()->targetCount(), 0u);
}

TEST(Actions, RemovedNodeStopsItsActionsAndIsFreed) {
    long before;
    {
        Stage s;
        before = Ref::liveObjects();
        WeakPtr<Node> weak;
        {
            Node* n = Node::create();
            weak = n;
            s.scene->addChild(n);
            n->runAction(SlideX::make(5, 100));
            s.h.step(2);
            n->removeFromParent();  // with cleanup
        }
        s.h.step();
        EXPECT_FALSE(weak);
        EXPECT_EQ(s.h.director()->getActionManager()->targetCount(), 0u);
        EXPECT_EQ(Ref::liveObjects(), before);
    }
}

TEST(Actions, RemovedWithoutCleanupPausesAndResumesOnReentry) {
    Stage s;
    RefPtr<Node> n = Node::create();
    s.scene->addChild(n.get());
    n->runAction(SlideX::make(1, 60));
    s.h.step(30);
    n->removeFromParentAndCleanup(false);
    float x = n->getPositionX();
    s.h.step(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), x);
    s.scene->addChild(n.get());
    s.h.step(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60);
}

// An action that removes its own node from the tree half way.
class RemoveHalfway : public SlideX {
public:
    static RemoveHalfway* make() {
        auto* a = new RemoveHalfway();
        a->initWithDuration(1);
        a->autorelease();
        return a;
    }
    void update(float t) override {
        if (t >= 0.5f && target_ && target_->getParent()) target_->removeFromParent();
    }
};

TEST(Actions, AnActionMayRemoveItsNodeWhileBeingStepped) {
    Stage s;
    for (int i = 0; i < 5; ++i) {
        Node* n = Node::create();
        s.scene->addChild(n);
        n->runAction(RemoveHalfway::make());
        n->runAction(SlideX::make(2, 10));
    }
    s.h.step(40);
    EXPECT_EQ(s.scene->getChildrenCount(), 0u);
    EXPECT_EQ(s.h.director()->getActionManager()->targetCount(), 0u);
}

}  // namespace
