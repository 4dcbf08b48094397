// Instant actions and how actions live with their node: call-functions keep
// their target, never fire for a node that was cleaned up, and actions wait
// while their node is off stage.
#include "ActionTestSupport.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"

using namespace pel;
using acttest::runToEnd;

namespace {

class Counter : public Ref {
public:
    static Counter* create() {
        auto* c = new Counter();
        c->autorelease();
        return c;
    }
    void hit() { ++hits; }
    void withNode(Node* n) {
        ++hits;
        lastNode = n;
    }
    void withObject(Ref* o) {
        ++hits;
        lastObject = o;
    }
    int hits = 0;
    Node* lastNode = nullptr;
    Ref* lastObject = nullptr;
};

class InstantActions : public acttest::StageTest {};

TEST_F(InstantActions, VisibilityAndPlacing) {
    struct Case {
        const char* name;
        RefPtr<FiniteTimeAction> action;  // kept: frames drain the autorelease pool
        bool visibleBefore, visibleAfter;
    };
    const Case cases[] = {
        {"Show", Show::create(), false, true},
        {"Hide", Hide::create(), true, false},
        {"Toggle on", ToggleVisibility::create(), false, true},
        {"Toggle off", ToggleVisibility::create(), true, false},
        {"Show reversed", Show::create()->reverse(), true, false},
        {"Hide reversed", Hide::create()->reverse(), false, true},
    };
    for (const Case& c : cases) {
        Node* n = onStage();
        n->setVisible(c.visibleBefore);
        n->runAction(c.action);
        frames(1);
        EXPECT_EQ(n->isVisible(), c.visibleAfter) << c.name;
        EXPECT_EQ(n->numberOfRunningActions(), 0u) << c.name;
    }
    Node* n = onStage(Vec2(1, 1));
    n->runAction(Sequence::create(DelayTime::create(0.25f), Place::create(Vec2(40, 60))));
    frames(14);
    EXPECT_EQ(n->getPosition(), Vec2(1, 1));
    frames(1);
    EXPECT_EQ(n->getPosition(), Vec2(40, 60));
}

TEST_F(InstantActions, CallFuncMemberKeepsItsTargetWhileTheActionLives) {
    Node* n = onStage();
    RefPtr<Counter> c = Counter::create();
    frames(1);  // let the pool drop its hold first
    unsigned before = c->getReferenceCount();
    n->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create(c, callfunc_selector(Counter::hit))));
    frames(1);
    EXPECT_GT(c->getReferenceCount(), before);
    frames(29);
    EXPECT_EQ(c->hits, 1);
    frames(2);
    EXPECT_EQ(c->getReferenceCount(), before);  // the finished action let it go
}

TEST_F(InstantActions, CallFuncVariantsPassTheNodeAndTheObject) {
    Node* n = onStage();
    RefPtr<Counter> c = Counter::create();
    RefPtr<Counter> payload = Counter::create();
    Node* seen = nullptr;
    n->runAction(Sequence::create(CallFuncN::create(c, callfuncN_selector(Counter::withNode)),
                                  CallFuncN::create([&](Node* node) { seen = node; }),
                                  CallFuncO::create(c, callfuncO_selector(Counter::withObject), payload),
                                  CallFuncO::create(c, callfuncO_selector(Counter::withObject), nullptr)));
    frames(1);
    EXPECT_EQ(c->hits, 3);
    EXPECT_EQ(c->lastNode, n);
    EXPECT_EQ(seen, n);
    EXPECT_EQ(c->lastObject, nullptr);  // the last call passed no object
    EXPECT_EQ(payload->getReferenceCount(), 1u);
}

TEST_F(InstantActions, CallFuncWithoutTargetOrMemberLogsAndDoesNothing) {
    Node* n = onStage();
    n->runAction(CallFunc::create(nullptr, nullptr));
    frames(1);
    EXPECT_TRUE(logcapture::contains("missing target or member"));
}

TEST_F(InstantActions, CallOnANodeCleanedUpMeanwhileNeverFires) {
    int calls = 0;
    RefPtr<Counter> c = Counter::create();
    Node* n = onStage();
    n->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }),
                                  CallFunc::create(c, callfunc_selector(Counter::hit))));
    frames(10);
    n->removeFromParent();  // with cleanup
    frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(c->hits, 0);
    EXPECT_EQ(c->getReferenceCount(), 1u);  // the removed action released it
}

TEST_F(InstantActions, CallbacksOnALeftSceneDieWithTheScene) {
    int calls = 0;
    Node* n = onStage();
    n->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })));
    frames(5);
    harness_->director()->replaceScene(Scene::create());
    frames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(InstantActions, CallbackThatRemovesItsOwnNodeIsSafe) {
    RefPtr<Node> keep;
    Node* n = onStage(Vec2(0, 0));
    n->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)),
                                  CallFuncN::create([](Node* node) { node->removeFromParent(); }),
                                  MoveBy::create(0.1f, Vec2(10, 0))));
    keep = n;
    frames(20);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_EQ(n->getPositionX(), 10.0f);  // nothing ran after the removal
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(InstantActions, RemoveSelfRemovesTheNodeAndItsActions) {
    Node* n = onStage();
    RefPtr<Node> keep = n;
    n->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    frames(7);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(InstantActions, ActionOnANodeOffStageWaitsUntilItEnters) {
    int calls = 0;
    RefPtr<Node> n = Node::create();
    n->runAction(MoveTo::create(0.5f, Vec2(50, 0)));
    n->runAction(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })));
    frames(60);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(n->numberOfRunningActions(), 2u);
    scene_->addChild(n);
    frames(15);
    EXPECT_EQ(calls, 1);
    frames(15);
    EXPECT_EQ(n->getPosition(), Vec2(50, 0));
}

TEST_F(InstantActions, ActionPausesWhileItsNodeIsOffStageAndGoesOnWhenBack) {
    Node* n = onStage();
    RefPtr<Node> keep = n;
    n->runAction(MoveBy::create(1, Vec2(60, 0)));
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 0.01f);
    n->removeFromParentAndCleanup(false);
    frames(60);
    EXPECT_NEAR(n->getPositionX(), 30, 0.01f);
    scene_->addChild(n);
    frames(30);
    EXPECT_EQ(n->getPositionX(), 60.0f);
}

TEST_F(InstantActions, ClonesAndReversesOfInstantsWork) {
    RefPtr<Counter> c = Counter::create();
    RefPtr<CallFunc> f = CallFunc::create(c, callfunc_selector(Counter::hit));
    RefPtr<CallFunc> g = f->clone();
    RefPtr<CallFunc> h = f->reverse();
    RefPtr<Node> n = Node::create();
    for (CallFunc* a : {f.get(), g.get(), h.get()}) {
        a->startWithTarget(n);
        runToEnd(a, acttest::kFrame);
    }
    EXPECT_EQ(c->hits, 3);
    EXPECT_NE(dynamic_cast<Place*>(Place::create(Vec2(1, 2))->reverse()), nullptr);
}

TEST_F(InstantActions, ManyNodesLeavingAndArrivingEachStepOncePerFrame) {
    ActionManager* am = harness_->director()->getActionManager();
    std::vector<Node*> first;
    for (int i = 0; i < 100; ++i) {
        Node* n = onStage();
        n->runAction(MoveBy::create(1, Vec2(60, 0)));
        first.push_back(n);
    }
    frames(10);
    for (int i = 0; i < 70; ++i) first[static_cast<size_t>(i)]->removeFromParent();
    std::vector<Node*> second;
    for (int i = 0; i < 30; ++i) {
        Node* n = onStage();
        n->runAction(MoveBy::create(1, Vec2(60, 0)));
        second.push_back(n);
    }
    EXPECT_EQ(am->targetCount(), 60u);
    frames(50);
    for (int i = 70; i < 100; ++i) EXPECT_EQ(first[static_cast<size_t>(i)]->getPositionX(), 60.0f) << i;
    for (Node* n : second) EXPECT_NEAR(n->getPositionX(), 50, 0.01f);
    frames(10);
    for (Node* n : second) EXPECT_EQ(n->getPositionX(), 60.0f);
    EXPECT_EQ(am->targetCount(), 0u);
}

}  // namespace
