// Sequence, Spawn, Repeat and RepeatForever: each part starts when the one
// before ends, ends exactly on update(1), and repeated runs add up exactly.
#include <cmath>

#include "ActionTestSupport.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"

using namespace pel;
using acttest::checkRuns;
using acttest::Event;
using acttest::runToEnd;
using acttest::Spy;

namespace {

using Names = std::vector<std::string>;

class Composites : public acttest::StageTest {};

const float kAwkwardSteps[] = {1.0f / 60, 0.3f, 0.7f, 1.3f, 5.0f};

// --- Sequence ------------------------------------------------------------------------------

TEST_F(Composites, SequenceRunsEachPartToItsEndBeforeTheNextWhateverTheStep) {
    for (float dt : kAwkwardSteps) {
        std::vector<Event> ev;
        RefPtr<Node> n = Node::create();
        RefPtr<Sequence> s = Sequence::create(Spy::make("a", 0.5f, &ev), Spy::make("b", 0.5f, &ev),
                                              Spy::make("c", 0.25f, &ev));
        EXPECT_EQ(s->getDuration(), 1.25f);
        s->startWithTarget(n);
        int steps = runToEnd(s, dt);
        EXPECT_EQ(steps, static_cast<int>(std::ceil(1.25f / dt - 1e-3f))) << dt;
        EXPECT_EQ(checkRuns(ev), (Names{"a", "b", "c"})) << "dt " << dt;
    }
}

TEST_F(Composites, SequenceOfMoveTosHandsOverExactlyAtTheBoundary) {
    RefPtr<Node> n = Node::create();
    n->setPosition(100, 50);
    RefPtr<Sequence> s = Sequence::create(MoveTo::create(0.5f, Vec2(120, 50)), MoveTo::create(0.5f, Vec2(100, 50)));
    s->startWithTarget(n);
    s->step(0.3f);
    EXPECT_NEAR(n->getPositionX(), 112, 1e-4f);
    s->step(0.3f);  // crosses: the first lands on 120, the second starts from there
    EXPECT_NEAR(n->getPositionX(), 120 - 20 * 0.2f, 1e-4f);
    s->step(0.4f);
    EXPECT_TRUE(s->isDone());
    EXPECT_EQ(n->getPosition(), Vec2(100, 50));
}

TEST_F(Composites, SequenceReverseRunsReversedPartsInReverseOrder) {
    std::vector<Event> ev;
    RefPtr<Node> n = Node::create();
    RefPtr<Sequence> r = Sequence::create(Spy::make("a", 0.2f, &ev), Spy::make("b", 0.3f, &ev),
                                          Spy::make("c", 0.4f, &ev))->reverse();
    EXPECT_NEAR(r->getDuration(), 0.9f, 1e-6f);
    r->startWithTarget(n);
    runToEnd(r, 0.1f);
    EXPECT_EQ(checkRuns(ev), (Names{"c'", "b'", "a'"}));

    n->setPosition(10, 10);
    RefPtr<Sequence> there = Sequence::create(MoveBy::create(0.5f, Vec2(30, 0)), RotateBy::create(0.5f, 45),
                                              ScaleBy::create(0.5f, 2));
    RefPtr<Sequence> back = there->reverse();
    there->startWithTarget(n);
    runToEnd(there, 0.07f);
    back->startWithTarget(n);
    runToEnd(back, 0.07f);
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));
    EXPECT_EQ(n->getRotation(), 0.0f);
    EXPECT_EQ(n->getScaleX(), 1.0f);
}

TEST_F(Composites, SequenceFactoriesAcceptListsVectorsOneActionAndNulls) {
    RefPtr<Sequence> withTrailingNull = Sequence::create(DelayTime::create(0.25f), DelayTime::create(0.5f), nullptr);
    EXPECT_EQ(withTrailingNull->getDuration(), 0.75f);
    EXPECT_FALSE(logcapture::contains("null action"));
    RefPtr<Sequence> fromVector = Sequence::create(std::vector<FiniteTimeAction*>{
        DelayTime::create(0.25f), nullptr, DelayTime::create(0.25f), DelayTime::create(0.25f)});
    EXPECT_EQ(fromVector->getDuration(), 0.75f);
    EXPECT_TRUE(logcapture::contains("skipped 1 null action"));
    RefPtr<Sequence> single = Sequence::create(MoveBy::create(0.5f, Vec2(1, 0)));
    EXPECT_EQ(single->getDuration(), 0.5f);
    RefPtr<Sequence> empty = Sequence::create(std::vector<FiniteTimeAction*>{});
    EXPECT_EQ(empty->getDuration(), 0.0f);

    Node* n = onStage();
    n->runAction(single);
    n->runAction(empty);
    frames(31);
    EXPECT_EQ(n->getPositionX(), 1.0f);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(Composites, SequenceCallsAnInstantStepExactlyOnceEvenInALongSecondHalf) {
    int calls = 0;
    RefPtr<Node> n = Node::create();
    RefPtr<Sequence> s = Sequence::create(CallFunc::create([&] { ++calls; }), DelayTime::create(1));
    s->startWithTarget(n);
    runToEnd(s, 0.1f);
    EXPECT_EQ(calls, 1);
    RefPtr<Sequence> t = Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++calls; }));
    t->startWithTarget(n);
    t->step(0.5f);
    EXPECT_EQ(calls, 1);
    runToEnd(t, 0.1f);
    EXPECT_EQ(calls, 2);
}

// --- Spawn -------------------------------------------------------------------------------------

TEST_F(Composites, SpawnRunsSideBySideAndLastsAsLongAsTheLongest) {
    RefPtr<Node> n = Node::create();
    RefPtr<Spawn> s = Spawn::create(MoveBy::create(1, Vec2(100, 0)), RotateBy::create(0.5f, 90),
                                    FadeTo::create(0.25f, 0));
    EXPECT_EQ(s->getDuration(), 1.0f);
    s->startWithTarget(n);
    s->step(0.6f);
    EXPECT_EQ(n->getRotation(), 90.0f);  // the shorter one already landed
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-4f);
    runToEnd(s, 0.6f);
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));

    RefPtr<Spawn> back = Spawn::create(MoveBy::create(1, Vec2(100, 0)), RotateBy::create(0.5f, 90))->reverse();
    back->startWithTarget(n);
    back->step(0.25f);
    EXPECT_EQ(n->getRotation(), 90.0f);  // the reversed short part waits for the end
    runToEnd(back, 0.1f);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    EXPECT_EQ(n->getRotation(), 0.0f);
}

TEST_F(Composites, SpawnPartsEachLandOnOne) {
    for (float dt : kAwkwardSteps) {
        std::vector<Event> a, b;
        RefPtr<Node> n = Node::create();
        RefPtr<Spawn> s = Spawn::create(Spy::make("a", 0.5f, &a), Spy::make("b", 1.25f, &b));
        s->startWithTarget(n);
        runToEnd(s, dt);
        EXPECT_EQ(checkRuns(a), (Names{"a"})) << dt;
        EXPECT_EQ(checkRuns(b), (Names{"b"})) << dt;
    }
}

// --- Repeat --------------------------------------------------------------------------------------

TEST_F(Composites, RepeatRunsExactlyNTimesEachEndingOnOne) {
    for (float dt : kAwkwardSteps) {
        std::vector<Event> ev;
        RefPtr<Node> n = Node::create();
        RefPtr<Repeat> r = Repeat::create(Spy::make("a", 0.5f, &ev), 4);
        EXPECT_EQ(r->getDuration(), 2.0f);
        r->startWithTarget(n);
        runToEnd(r, dt);
        EXPECT_EQ(checkRuns(ev), (Names{"a", "a", "a", "a"})) << "dt " << dt;
    }
}

TEST_F(Composites, RepeatedByActionAddsUpExactlyEvenWhenAStepSkipsRuns) {
    for (float dt : kAwkwardSteps) {
        RefPtr<Node> n = Node::create();
        RefPtr<Repeat> r = Repeat::create(MoveBy::create(0.1f, Vec2(1.5f, -2)), 10);
        r->startWithTarget(n);
        runToEnd(r, dt);
        EXPECT_EQ(n->getPosition(), Vec2(15, -20)) << dt;
    }
}

TEST_F(Composites, RepeatedToAndFroStopsAfterTenCyclesAtItsStart) {
    // Ten there-and-back moves of 0.5 s each way: 10 s in all.
    const float x1 = 300, x2 = 320, y = 80;
    Node* n = onStage(Vec2(x1, y));
    n->runAction(Repeat::create(Sequence::create(MoveTo::create(0.5f, Vec2(x2, y)), MoveTo::create(0.5f, Vec2(x1, y))), 10));
    for (int cycle = 0; cycle < 10; ++cycle) {
        frames(30);
        EXPECT_NEAR(n->getPositionX(), x2, 0.01f) << cycle;
        frames(cycle == 9 ? 29 : 30);
        if (cycle < 9) {
            EXPECT_NEAR(n->getPositionX(), x1, 0.01f) << cycle;
        }
    }
    EXPECT_EQ(n->numberOfRunningActions(), 1u);  // 599 frames: not yet
    frames(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);  // 600 frames = 10 s: done
    EXPECT_EQ(n->getPosition(), Vec2(x1, y));
    frames(60);
    EXPECT_EQ(n->getPosition(), Vec2(x1, y));
}

TEST_F(Composites, RepeatCallsAnInstantOncePerRun) {
    for (float dt : kAwkwardSteps) {
        int calls = 0;
        RefPtr<Node> n = Node::create();
        RefPtr<Repeat> r = Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), 7);
        r->startWithTarget(n);
        runToEnd(r, dt);
        EXPECT_EQ(calls, 7) << dt;
        calls = 0;
        RefPtr<Repeat> bare = Repeat::create(CallFunc::create([&] { ++calls; }), 3);
        bare->startWithTarget(n);
        runToEnd(bare, dt);
        EXPECT_EQ(calls, 3) << dt;
    }
}

TEST_F(Composites, RepeatReverseAndBadArguments) {
    RefPtr<Node> n = Node::create();
    RefPtr<Repeat> r = Repeat::create(MoveBy::create(0.2f, Vec2(3, 0)), 5);
    RefPtr<Repeat> back = r->reverse();
    r->startWithTarget(n);
    runToEnd(r, 0.05f);
    EXPECT_EQ(n->getPositionX(), 15.0f);
    back->startWithTarget(n);
    runToEnd(back, 0.05f);
    EXPECT_EQ(n->getPositionX(), 0.0f);

    EXPECT_EQ(Repeat::create(DelayTime::create(1), 0)->getTimes(), 1u);
    EXPECT_TRUE(logcapture::contains("0 times"));
    EXPECT_TRUE(Repeat::create(nullptr, 3) != nullptr);
}

// --- RepeatForever -------------------------------------------------------------------------------

// The scissors' rock: rotate-by, its reverse, its reverse again, rotate-by.
RepeatForever* rock(float duration, float angle, std::vector<float>* atCycleEnd) {
    RotateBy* r = RotateBy::create(duration, angle);
    return RepeatForever::create(Sequence::create(
        r, r->reverse(), r->reverse(), r->clone(),
        CallFuncN::create([atCycleEnd](Node* node) { atCycleEnd->push_back(node->getRotation()); })));
}

TEST_F(Composites, RepeatForeverRockComesBackToTheStartAngleEveryCycle) {
    std::vector<float> ends;
    Node* n = onStage();
    n->setRotation(0);
    n->runAction(rock(1, 2, &ends));
    float lo = 0, hi = 0;
    for (int i = 0; i < 60 * 40 + 1; ++i) {
        frames(1);
        lo = std::min(lo, n->getRotation());
        hi = std::max(hi, n->getRotation());
    }
    ASSERT_EQ(ends.size(), 10u);
    for (float a : ends) EXPECT_EQ(a, 0.0f);
    EXPECT_GE(lo, -2.0f);
    EXPECT_LE(hi, 2.0f);
    EXPECT_NEAR(lo, -2.0f, 0.05f);
    EXPECT_NEAR(hi, 2.0f, 0.05f);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
}

TEST_F(Composites, RepeatForeverCarriesLeftoverTimeIntoTheNextRun) {
    RefPtr<Node> n = Node::create();
    RefPtr<RepeatForever> f = RepeatForever::create(MoveBy::create(1, Vec2(10, 0)));
    f->startWithTarget(n);
    const float expect[] = {7.5f, 15, 22.5f, 30};
    for (float x : expect) {
        f->step(0.75f);
        EXPECT_FALSE(f->isDone());
        EXPECT_NEAR(n->getPositionX(), x, 1e-4f);
    }
    EXPECT_EQ(f->getCycles(), 3u);
    EXPECT_EQ(n->getPositionX(), 30.0f);
}

TEST_F(Composites, RepeatForeverRunsAreWellFormedAndNeverDone) {
    std::vector<Event> ev;
    RefPtr<Node> n = Node::create();
    RefPtr<RepeatForever> f = RepeatForever::create(Sequence::create(Spy::make("a", 0.5f, &ev), Spy::make("b", 0.5f, &ev)));
    f->startWithTarget(n);
    for (int i = 0; i < 10; ++i) f->step(0.3f);  // 3 s: three whole cycles ...
    EXPECT_FALSE(f->isDone());
    f->stop();
    // ... and the fourth just begun: its first part started at 0 and was stopped.
    ASSERT_GE(ev.size(), 3u);
    const Event tail[] = {ev[ev.size() - 3], ev[ev.size() - 2], ev[ev.size() - 1]};
    EXPECT_EQ(tail[0].who + tail[0].what, "as");
    EXPECT_EQ(tail[1].who + tail[1].what, "au");
    EXPECT_NEAR(tail[1].t, 0.0f, 1e-4f);
    EXPECT_EQ(tail[2].who + tail[2].what, "ax");
    ev.resize(ev.size() - 3);
    Names runs = checkRuns(ev);
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs, (Names{"a", "b", "a", "b", "a", "b"}));
}

TEST_F(Composites, RepeatingScaleBetweenEqualValuesKeepsTheScale) {
    Node* n = onStage();
    n->setScale(0.85f);
    n->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.7f, 0.85f), ScaleTo::create(0.7f, 0.85f))));
    for (int i = 0; i < 200; ++i) {
        frames(1);
        ASSERT_EQ(n->getScaleX(), 0.85f);
    }
}

TEST_F(Composites, RepeatForeverSurvivesAHugeStepAndZeroLengthRuns) {
    RefPtr<Node> n = Node::create();
    RefPtr<RepeatForever> f = RepeatForever::create(MoveBy::create(0.5f, Vec2(1, 0)));
    f->startWithTarget(n);
    f->step(100000.0f);  // must not spin for 200000 runs
    EXPECT_FALSE(f->isDone());
    EXPECT_TRUE(std::isfinite(n->getPositionX()));

    int calls = 0;
    RefPtr<RepeatForever> z = RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; })));
    z->startWithTarget(n);
    for (int i = 0; i < 5; ++i) z->step(acttest::kFrame);
    EXPECT_EQ(calls, 5);
}

}  // namespace
