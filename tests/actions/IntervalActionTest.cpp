// Interval actions on their own: to-actions begin where the node is when they
// start, by-actions and their reverses come back exactly, every action lands
// exactly on its end value.
#include <cmath>
#include <functional>

#include "ActionTestSupport.h"
#include "pel/actions/ActionInterval.h"

using namespace pel;
using acttest::runToEnd;

namespace {

// A node's animatable state, compared exactly.
struct State {
    Vec2 pos;
    float sx = 1, sy = 1, rot = 0;
    int opacity = 255;
    bool operator==(const State& o) const {
        return pos == o.pos && sx == o.sx && sy == o.sy && rot == o.rot && opacity == o.opacity;
    }
};
State stateOf(const Node* n) {
    return {n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotation(), n->getOpacity()};
}
void apply(Node* n, const State& s) {
    n->setPosition(s.pos);
    n->setScaleX(s.sx);
    n->setScaleY(s.sy);
    n->setRotation(s.rot);
    n->setOpacity(static_cast<uint8_t>(s.opacity));
}
std::ostream& operator<<(std::ostream& os, const State& s) {
    return os << "pos(" << s.pos.x << "," << s.pos.y << ") scale(" << s.sx << "," << s.sy << ") rot "
              << s.rot << " opacity " << s.opacity;
}

class IntervalActions : public acttest::StageTest {};

// --- to-actions ---------------------------------------------------------------------------

struct ToCase {
    const char* name;
    std::function<ActionInterval*()> make;  // 1 s long
    State start;                            // where the node is when the action starts
    State half;                             // expected at t = 0.5
    State end;                              // expected at the end
};

TEST_F(IntervalActions, ToActionsBeginFromTheNodeAndLandExactly) {
    State base;
    base.pos = Vec2(10.3f, 20.7f);
    base.sx = base.sy = 0.75f;
    base.rot = 30;
    base.opacity = 55;
    auto with = [&](std::function<void(State&)> f) {
        State s = base;
        f(s);
        return s;
    };
    const ToCase cases[] = {
        {"MoveTo", [] { return MoveTo::create(1, Vec2(110.3f, -79.3f)); }, base,
         with([](State& s) { s.pos = Vec2(60.3f, -29.3f); }),
         with([](State& s) { s.pos = Vec2(110.3f, -79.3f); })},
        {"ScaleTo", [] { return ScaleTo::create(1, 1.25f); }, base,
         with([](State& s) { s.sx = s.sy = 1.0f; }), with([](State& s) { s.sx = s.sy = 1.25f; })},
        {"ScaleTo x/y", [] { return ScaleTo::create(1, 1.75f, 0.25f); }, base,
         with([](State& s) { s.sx = 1.25f; s.sy = 0.5f; }),
         with([](State& s) { s.sx = 1.75f; s.sy = 0.25f; })},
        {"RotateTo", [] { return RotateTo::create(1, 90); }, base,
         with([](State& s) { s.rot = 60; }), with([](State& s) { s.rot = 90; })},
        {"FadeTo", [] { return FadeTo::create(1, 255); }, base,
         with([](State& s) { s.opacity = 155; }), with([](State& s) { s.opacity = 255; })},
        {"FadeOut", [] { return FadeOut::create(1); }, base,
         with([](State& s) { s.opacity = 28; }), with([](State& s) { s.opacity = 0; })},
        {"FadeIn", [] { return FadeIn::create(1); }, base,
         with([](State& s) { s.opacity = 155; }), with([](State& s) { s.opacity = 255; })},
        {"JumpTo (hop top at half)", [] { return JumpTo::create(1, Vec2(110.3f, 20.7f), 50, 1); }, base,
         with([](State& s) { s.pos = Vec2(60.3f, 70.7f); }),
         with([](State& s) { s.pos = Vec2(110.3f, 20.7f); })},
        {"BezierTo", [] {
             BezierConfig c;
             c.controlPoint_1 = Vec2(0, 0);
             c.controlPoint_2 = Vec2(0, 0);
             c.endPosition = Vec2(384, 512);
             return BezierTo::create(1, c);
         },
         base,
         // (1-t)^3 s + 3t(1-t)^2 c1 + 3t^2(1-t) c2 + t^3 e at t = 0.5
         with([](State& s) { s.pos = Vec2(10.3f / 8 + 384.0f / 8, 20.7f / 8 + 512.0f / 8); }),
         with([](State& s) { s.pos = Vec2(384, 512); })},
    };
    for (const ToCase& c : cases) {
        RefPtr<Node> n = Node::create();
        apply(n, c.start);
        RefPtr<ActionInterval> a = c.make();
        a->startWithTarget(n);
        a->step(0.5f);
        State got = stateOf(n);
        EXPECT_NEAR(got.pos.x, c.half.pos.x, 1e-3f) << c.name;
        EXPECT_NEAR(got.pos.y, c.half.pos.y, 1e-3f) << c.name;
        EXPECT_NEAR(got.sx, c.half.sx, 1e-5f) << c.name;
        EXPECT_NEAR(got.sy, c.half.sy, 1e-5f) << c.name;
        EXPECT_NEAR(got.rot, c.half.rot, 1e-4f) << c.name;
        EXPECT_NEAR(got.opacity, c.half.opacity, 1) << c.name;
        // Awkward steps: 0.5 + 8 x 0.0713 passes the end.
        for (int i = 0; i < 8 && !a->isDone(); ++i) a->step(0.0713f);
        EXPECT_TRUE(a->isDone()) << c.name;
        EXPECT_EQ(stateOf(n), c.end) << c.name;
    }
}

TEST_F(IntervalActions, ToActionReadsTheStartWhenItStartsNotWhenCreated) {
    Node* n = onStage(Vec2(0, 0));
    RefPtr<MoveTo> move = MoveTo::create(1, Vec2(100, 0));
    n->setPosition(50, 0);  // moved after creating, before running
    n->runAction(move);
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 75, 0.01f);
    frames(30);
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
}

TEST_F(IntervalActions, RotateToTakesTheShortWayAndEndsOnTheGivenAngle) {
    struct Case {
        float from, to, half;
    };
    const Case cases[] = {{350, 10, 360}, {10, 350, 0}, {0, 180, 90}, {-90, 90, 0}, {720, 45, 742.5f}};
    for (const Case& c : cases) {
        RefPtr<Node> n = Node::create();
        n->setRotation(c.from);
        RefPtr<RotateTo> a = RotateTo::create(1, c.to);
        a->startWithTarget(n);
        a->update(0.5f);
        EXPECT_NEAR(n->getRotation(), c.half, 1e-3f) << c.from << " -> " << c.to;
        a->update(1);
        EXPECT_EQ(n->getRotation(), c.to) << c.from << " -> " << c.to;
    }
}

TEST_F(IntervalActions, ToActionsReverseToADelayOfTheSameLength) {
    const std::function<ActionInterval*()> makers[] = {
        [] { return MoveTo::create(0.7f, Vec2(1, 1)); }, [] { return ScaleTo::create(0.7f, 2); },
        [] { return RotateTo::create(0.7f, 10); }, [] { return FadeTo::create(0.7f, 10); }};
    for (auto& make : makers) {
        logcapture::clear();
        RefPtr<ActionInterval> r = make()->reverse();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->getDuration(), 0.7f);
        EXPECT_TRUE(logcapture::contains("has no reverse"));
        RefPtr<Node> n = Node::create();
        n->setPosition(3, 4);
        r->startWithTarget(n);
        runToEnd(r, 0.1f);
        EXPECT_EQ(n->getPosition(), Vec2(3, 4));
    }
    RefPtr<ActionInterval> j = JumpTo::create(1, Vec2(5, 5), 10, 2)->reverse();
    RefPtr<ActionInterval> b = BezierTo::create(1, BezierConfig{})->reverse();
    EXPECT_TRUE(j && b);
}

// --- by-actions ---------------------------------------------------------------------------------

struct ByCase {
    const char* name;
    std::function<ActionInterval*()> make;
    State start;
};

TEST_F(IntervalActions, ByActionThenItsReverseTenTimesComesBackExactly) {
    State s;
    s.pos = Vec2(384, 512);
    s.sx = s.sy = 1;
    State small = s;
    small.sx = 0.5f;
    small.sy = 0.8f;
    BezierConfig arc;
    arc.controlPoint_1 = Vec2(10, 80);
    arc.controlPoint_2 = Vec2(60, 80);
    arc.endPosition = Vec2(70.5f, -12.25f);
    const ByCase cases[] = {
        {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(20, -7.5f)); }, s},
        {"ScaleBy 1.05", [] { return ScaleBy::create(0.75f, 1.05f); }, s},
        {"ScaleBy 0.72", [] { return ScaleBy::create(1.0f, 0.72f); }, s},
        {"ScaleBy x/y", [] { return ScaleBy::create(0.5f, 1.5f, 0.5f); }, small},
        {"RotateBy 15", [] { return RotateBy::create(0.3f, 15); }, s},
        {"RotateBy -2.5", [] { return RotateBy::create(1.0f, -2.5f); }, s},
        {"JumpBy", [] { return JumpBy::create(0.6f, Vec2(-30, 8), 40, 3); }, s},
        {"BezierBy", [arc] { return BezierBy::create(0.9f, arc); }, s},
    };
    for (const ByCase& c : cases) {
        RefPtr<Node> n = Node::create();
        apply(n, c.start);
        for (int round = 0; round < 10; ++round) {
            RefPtr<ActionInterval> there = c.make();
            RefPtr<ActionInterval> back = there->reverse();
            ASSERT_TRUE(back) << c.name;
            EXPECT_EQ(back->getDuration(), there->getDuration()) << c.name;
            there->startWithTarget(n);
            runToEnd(there, acttest::kFrame);
            EXPECT_FALSE(stateOf(n) == c.start) << c.name << " did not change the node";
            back->startWithTarget(n);
            runToEnd(back, acttest::kFrame);
        }
        EXPECT_EQ(stateOf(n), c.start) << c.name;
    }
}

TEST_F(IntervalActions, ByActionsAddToWhereTheNodeIs) {
    RefPtr<Node> n = Node::create();
    n->setPosition(5, 5);
    n->setScale(2);
    n->setRotation(10);
    RefPtr<ActionInterval> moves[] = {MoveBy::create(1, Vec2(10, -10)), ScaleBy::create(1, 1.5f),
                                      RotateBy::create(1, 80)};
    for (auto& a : moves) {
        a->startWithTarget(n);
        runToEnd(a, 0.3f);
    }
    EXPECT_EQ(n->getPosition(), Vec2(15, -5));
    EXPECT_EQ(n->getScaleX(), 3.0f);
    EXPECT_EQ(n->getRotation(), 90.0f);
}

TEST_F(IntervalActions, JumpByHopsHeightAtTheTopOfEachJump) {
    RefPtr<Node> n = Node::create();
    RefPtr<JumpBy> a = JumpBy::create(1, Vec2(100, 0), 30, 2);
    a->startWithTarget(n);
    a->update(0.25f);  // top of the first hop
    EXPECT_NEAR(n->getPositionY(), 30, 1e-4f);
    EXPECT_NEAR(n->getPositionX(), 25, 1e-4f);
    a->update(0.5f);  // between hops: on the ground
    EXPECT_NEAR(n->getPositionY(), 0, 1e-4f);
    a->update(0.75f);
    EXPECT_NEAR(n->getPositionY(), 30, 1e-4f);
    a->update(1);
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
}

TEST_F(IntervalActions, JumpToLandsOnItsPointFromAMovedStart) {
    // The iron's exit: a jump-to over 0.75 s, height 5, one jump.
    Node* n = onStage(Vec2(384, 300));
    n->runAction(JumpTo::create(0.75f, Vec2(-768, -1024), 5, 1));
    frames(45);
    EXPECT_EQ(n->getPosition(), Vec2(-768, -1024));
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(IntervalActions, BezierByReverseWalksTheSameCurveBack) {
    BezierConfig c;
    c.controlPoint_1 = Vec2(0, 100);
    c.controlPoint_2 = Vec2(100, 100);
    c.endPosition = Vec2(100, 0);
    RefPtr<Node> n = Node::create();
    RefPtr<BezierBy> there = BezierBy::create(1, c);
    there->startWithTarget(n);
    there->update(0.25f);
    Vec2 quarter = n->getPosition();
    there->update(1);
    RefPtr<BezierBy> back = there->reverse();
    back->startWithTarget(n);
    back->update(0.75f);
    EXPECT_NEAR(n->getPositionX(), quarter.x, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), quarter.y, 1e-3f);
    back->update(1);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
}

// --- blink and delay ----------------------------------------------------------------------------------

TEST_F(IntervalActions, BlinkTogglesTimesAndRestoresVisibility) {
    for (bool visibleAtStart : {true, false}) {
        RefPtr<Node> n = Node::create();
        n->setVisible(visibleAtStart);
        RefPtr<Blink> b = Blink::create(1, 3);
        b->startWithTarget(n);
        int hiddenToShown = 0;
        bool was = n->isVisible();
        for (int i = 1; i < 60; ++i) {
            b->update(static_cast<float>(i) / 60);
            if (!was && n->isVisible()) ++hiddenToShown;
            was = n->isVisible();
        }
        EXPECT_EQ(hiddenToShown, 3) << visibleAtStart;
        b->update(1);
        EXPECT_EQ(n->isVisible(), visibleAtStart);
        b->update(0.1f);  // hidden part of a blink ...
        b->stop();        // ... and stopping gives the visibility back
        EXPECT_EQ(n->isVisible(), visibleAtStart);
    }
}

TEST_F(IntervalActions, DelayChangesNothingAndTakesItsTime) {
    Node* n = onStage(Vec2(1, 2));
    n->runAction(DelayTime::create(0.5f));
    frames(29);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_EQ(n->getPosition(), Vec2(1, 2));
    EXPECT_EQ(DelayTime::create(0.5f)->reverse()->getDuration(), 0.5f);
}

TEST_F(IntervalActions, ClonesAreFreshAndIndependent) {
    RefPtr<MoveBy> a = MoveBy::create(1, Vec2(10, 0));
    RefPtr<MoveBy> c = a->clone();
    EXPECT_NE(a.get(), c.get());
    EXPECT_EQ(c->getDelta(), Vec2(10, 0));
    EXPECT_EQ(c->getDuration(), 1.0f);
    RefPtr<Node> n1 = Node::create(), n2 = Node::create();
    a->startWithTarget(n1);
    c->startWithTarget(n2);
    a->update(1);
    EXPECT_EQ(n1->getPositionX(), 10.0f);
    EXPECT_EQ(n2->getPositionX(), 0.0f);
}

TEST_F(IntervalActions, ActionsWithoutATargetDoNothing) {
    // Run without a target, each action still keeps its time, and leaves
    // nothing behind: started afterwards on a node it does exactly what a
    // fresh copy does on a twin node.
    RefPtr<ActionInterval> all[] = {MoveTo::create(1, Vec2(1, 1)), MoveBy::create(1, Vec2(1, 1)),
                                    ScaleTo::create(1, 2), RotateBy::create(1, 5), FadeIn::create(1),
                                    JumpBy::create(1, Vec2(), 1, 1), Blink::create(1, 2),
                                    BezierBy::create(1, BezierConfig{{5, 0}, {5, 5}, {0, 5}})};
    const State start{Vec2(10, 20), 1.5f, 0.5f, 30, 100};
    for (auto& a : all) {
        SCOPED_TRACE(typeid(*a).name());
        RefPtr<ActionInterval> fresh = a->clone();
        a->update(0.5f);
        a->startWithTarget(nullptr);
        EXPECT_EQ(a->getTarget(), nullptr);
        a->step(0.5f);
        EXPECT_FALSE(a->isDone());
        a->step(0.5f);
        EXPECT_TRUE(a->isDone());
        a->stop();

        RefPtr<Node> used = Node::create(), twin = Node::create();
        apply(used, start);
        apply(twin, start);
        a->startWithTarget(used);
        fresh->startWithTarget(twin);
        bool changed = false;
        for (float t : {0.25f, 0.25f, 0.5f}) {
            a->step(t);
            fresh->step(t);
            EXPECT_EQ(stateOf(used), stateOf(twin));
            EXPECT_EQ(used->isVisible(), twin->isVisible());
            changed = changed || !(stateOf(used) == start) || !used->isVisible();
        }
        EXPECT_TRUE(changed) << "the action moves its node at some point";
    }
}

}  // namespace
