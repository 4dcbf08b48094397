// The action manager's compiled tracks: a move, scale, rotation, fade or
// delay, a sequence of them, either repeated forever, run by the manager give
// the node exactly the values the action classes give it stepped by hand,
// frame after frame and at every end; pause, resume, stop, tags and removal
// with the node work on them as on any action; other actions keep running as
// classes.
#include <cmath>
#include <functional>

#include "ActionTestSupport.h"
#include "base/StepTiming.h"
#include "pel/actions/ActionEase.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"

using namespace pel;

namespace {

struct State {
    Vec2 pos;
    float sx, sy, rot;
    int opacity;
    bool operator==(const State& o) const {
        return pos == o.pos && sx == o.sx && sy == o.sy && rot == o.rot && opacity == o.opacity;
    }
};
State stateOf(const Node* n) {
    return {n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotation(), n->getOpacity()};
}
std::ostream& operator<<(std::ostream& os, const State& s) {
    return os << "pos(" << s.pos.x << "," << s.pos.y << ") scale(" << s.sx << "," << s.sy << ") rot " << s.rot
              << " opacity " << s.opacity;
}

void startAt(Node* n) {
    n->setPosition(10.25f, 20.5f);
    n->setScale(0.75f);
    n->setRotation(350);
    n->setOpacity(40);
}

ActionManager* manager() { return Director::getInstance()->getActionManager(); }

class Tracks : public acttest::StageTest {};

struct Recipe {
    const char* name;
    std::function<Action*()> make;
};

const Recipe kRecipes[] = {
    {"pulse forever",
     [] { return RepeatForever::create(Sequence::create(ScaleTo::create(0.7f, 1.1f), ScaleTo::create(0.7f, 0.95f))); }},
    {"to and fro forever",
     [] {
         MoveBy* m = MoveBy::create(0.5f, Vec2(20, -3));
         return RepeatForever::create(Sequence::create(m, m->reverse()));
     }},
    {"spin forever", [] { return RepeatForever::create(RotateBy::create(1.3f, 90)); }},
    {"rock forever",
     [] {
         return RepeatForever::create(Sequence::create(RotateBy::create(0.2f, 5), RotateBy::create(0.4f, -10),
                                                       RotateBy::create(0.3f, 7), RotateBy::create(0.1f, -2)));
     }},
    {"four kinds once",
     [] {
         return Sequence::create(MoveTo::create(0.4f, Vec2(300, 7)), ScaleBy::create(0.25f, 2, 0.5f),
                                 RotateTo::create(0.3f, 20), FadeTo::create(0.5f, 200));
     }},
    {"wait then move", [] { return Sequence::create(DelayTime::create(0.35f), MoveTo::create(0.6f, Vec2(-5, 99))); }},
    {"fade out and in", [] { return Sequence::create(FadeOut::create(0.3f), FadeIn::create(0.3f)); }},
    {"scale by and back",
     [] {
         ScaleBy* s = ScaleBy::create(0.45f, 3);
         return Sequence::create(s, s->reverse());
     }},
    {"one move", [] { return MoveBy::create(0.8f, Vec2(1, 1)); }},
    {"zero-length parts",
     [] { return RepeatForever::create(Sequence::create(MoveBy::create(0, Vec2(1, 0)), RotateBy::create(0.25f, 3))); }},
    {"single part sequence", [] { return Sequence::create(RotateTo::create(0.5f, -170)); }},
    {"uneven pair forever",  // a quarter, then three quarters
     [] { return RepeatForever::create(Sequence::create(MoveBy::create(0.2f, Vec2(4, 0)), ScaleTo::create(0.6f, 2))); }},
    {"uneven pair once",  // a quarter, then three quarters
     [] { return Sequence::create(ScaleTo::create(0.15f, 1.5f, 0.5f), MoveBy::create(0.45f, Vec2(-30, 12))); }},
    {"pair of thirds once", [] { return Sequence::create(RotateTo::create(0.25f, 90), FadeTo::create(0.5f, 7)); }},
    {"three legs once",
     [] {
         return Sequence::create(MoveBy::create(0.3f, Vec2(5, 5)), RotateBy::create(0.1f, 30),
                                 ScaleTo::create(0.45f, 0.6f));
     }},
    {"three legs forever",
     [] {
         return RepeatForever::create(Sequence::create(FadeTo::create(0.2f, 90), MoveTo::create(0.35f, Vec2(3, 4)),
                                                       MoveTo::create(0.25f, Vec2(10.25f, 20.5f))));
     }},
    {"one fade", [] { return FadeTo::create(0.55f, 230); }},
    {"pair of thirds forever",
     [] { return RepeatForever::create(Sequence::create(FadeTo::create(0.3f, 0), RotateBy::create(0.6f, 45))); }},
    // Equal halves of other kinds than a move or a scale, and of two kinds.
    {"turn and fade in halves forever",
     [] { return RepeatForever::create(Sequence::create(RotateTo::create(0.4f, 30), FadeTo::create(0.4f, 9))); }},
    {"wait and grow in halves forever",
     [] { return RepeatForever::create(Sequence::create(DelayTime::create(0.25f), ScaleBy::create(0.25f, 1.2f))); }},
    {"move and shrink in halves forever",
     [] { return RepeatForever::create(Sequence::create(MoveTo::create(0.3f, Vec2(9, 1)), ScaleTo::create(0.3f, 0.5f))); }},
};

const float kSteps[] = {1.0f / 60, 0.05f, 0.3f, 0.7f};

TEST_F(Tracks, CompiledActionsGiveExactlyWhatTheClassesGive) {
    for (const Recipe& r : kRecipes) {
        for (float dt : kSteps) {
            Node* run = onStage();
            startAt(run);
            const size_t before = manager()->trackCount();
            run->runAction(r.make());
            ASSERT_EQ(manager()->trackCount(), before + 1) << r.name << " was not compiled";

            RefPtr<Node> byHand = Node::create();
            startAt(byHand);
            RefPtr<Action> ref = r.make();
            ref->startWithTarget(byHand);
            bool refDone = false;
            for (int f = 0; f < 240; ++f) {
                harness_->director()->mainLoop(dt);
                if (!refDone) {
                    ref->step(dt);
                    if (ref->isDone()) {
                        ref->stop();
                        refDone = true;
                    }
                }
                ASSERT_EQ(stateOf(run), stateOf(byHand)) << r.name << ", dt " << dt << ", frame " << f;
                ASSERT_EQ(run->numberOfRunningActions(), refDone ? 0u : 1u) << r.name << ", frame " << f;
            }
            run->removeFromParent();
        }
    }
    EXPECT_EQ(manager()->trackCount(), 0u);
}

// Tracks keep running exactly while many more come (the track arrays grow
// and move) and go (they close up), before and after the one watched.
TEST_F(Tracks, ATrackKeepsItsLegsWhileOthersComeAndGo) {
    auto make = [] {
        MoveBy* m = MoveBy::create(0.45f, Vec2(7, -2));
        return RepeatForever::create(
            Sequence::create(m, RotateBy::create(0.3f, 15), ScaleBy::create(0.2f, 1.5f), m->reverse()));
    };
    std::vector<Node*> before, after;
    for (int i = 0; i < 40; ++i) {
        before.push_back(onStage());
        before.back()->runAction(make());
    }
    Node* watched = onStage();
    startAt(watched);
    watched->runAction(make());
    RefPtr<Node> byHand = Node::create();
    startAt(byHand);
    RefPtr<Action> ref = make();
    ref->startWithTarget(byHand);
    auto frame = [&](int f) {
        harness_->director()->mainLoop(acttest::kFrame);
        ref->step(acttest::kFrame);
        ASSERT_EQ(stateOf(watched), stateOf(byHand)) << "frame " << f;
    };
    int f = 0;
    for (; f < 20; ++f) frame(f);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 200; ++i) {
            after.push_back(onStage());
            after.back()->runAction(make());
        }
        for (int g = 0; g < 10; ++g, ++f) frame(f);
    }
    for (Node* n : before) n->removeFromParent();
    for (size_t i = 0; i < after.size(); i += 2) after[i]->removeFromParent();
    for (int g = 0; g < 60; ++g, ++f) frame(f);
    EXPECT_EQ(manager()->trackCount(), 1 + after.size() / 2);
}

// A pair's part times come out bit for bit the same whether the part
// lengths are divided by or multiplied by their exact inverses.
TEST(TrackTimes, ExactInversesGiveWhatDivisionGives) {
    struct SplitCase {
        float split;
        bool firstExact, secondExact;
    };
    const SplitCase cases[] = {
        {0.5f, true, true},        {0.25f, true, false}, {0.75f, false, true}, {0.125f, true, false},
        {1.0f / 3, false, false}, {0.3f, false, false}, {0.0f, false, true},  {1.0f, true, false},
    };
    for (const SplitCase& c : cases) {
        const float first = exactInverse(c.split), second = exactInverse(1 - c.split);
        EXPECT_EQ(first != 0, c.firstExact) << c.split;
        EXPECT_EQ(second != 0, c.secondExact) << c.split;
        // A grid over [0, 1] with each point's neighbours on either side.
        for (int i = 0; i <= 4096; ++i) {
            const float grid = float(i) / 4096;
            for (float t : {std::nextafter(grid, 0.0f), grid, std::nextafter(grid, 1.0f)}) {
                float divided = -1, multiplied = -2;
                const int a = sequencePart(t, c.split, divided);
                const int b = sequencePart(t, c.split, multiplied, first, second);
                ASSERT_EQ(a, b) << "split " << c.split << ", t " << t;
                ASSERT_EQ(divided, multiplied) << "split " << c.split << ", t " << t;
            }
        }
    }
    EXPECT_EQ(exactInverse(-0.5f), 0.0f);
    EXPECT_EQ(exactInverse(4.0f), 0.25f);
}

// The endless step's blend of equal halves leaves out lerp's test for t = 1:
// the last time inside a run no longer than kLongestRunBelowOne still gives
// a fraction below 1 (a longer run can round up to 1).
TEST(TrackTimes, InsideAShortRunTheFractionStaysBelowOne) {
    struct RunCase {
        double d;
        bool belowOne;
    };
    const RunCase cases[] = {
        {timing::kShortestRepeatedRun, true}, {1.0 / 60, true}, {0.5, true}, {1.4f, true}, {97.3f, true},
        {timing::kLongestRunBelowOne, true},  {400, false},     {1000, false},
    };
    for (const RunCase& c : cases) {
        // The last elapsed time insideRun() takes, to the double.
        double last = c.d - timing::kRunEndTolerance;
        while (timing::insideRun(last, c.d)) last = std::nextafter(last, c.d);
        while (!timing::insideRun(last, c.d)) last = std::nextafter(last, 0.0);
        const float t = static_cast<float>(last / c.d);
        EXPECT_EQ(t < 1.0f, c.belowOne) << "run of " << c.d << " s";
        if (c.d <= timing::kLongestRunBelowOne) {
            EXPECT_TRUE(c.belowOne) << "a run of " << c.d << " s takes the blend without the test";
        }
    }
}

// A paused track holds its node exactly where it is and goes on, on resume,
// as the class goes on that was not stepped meanwhile (running tracks take
// the step's straight path between the ends of their parts).
TEST_F(Tracks, APausedTrackGoesOnExactlyWhereItStopped) {
    for (const Recipe& r : kRecipes) {
        Node* run = onStage();
        startAt(run);
        run->runAction(r.make());
        RefPtr<Node> byHand = Node::create();
        startAt(byHand);
        RefPtr<Action> ref = r.make();
        ref->startWithTarget(byHand);
        for (int f = 0; f < 150; ++f) {
            const bool paused = (f / 17) % 2 == 1;  // 17 frames on, 17 off
            if (paused) manager()->pauseTarget(run);
            else manager()->resumeTarget(run);
            harness_->director()->mainLoop(acttest::kFrame);
            if (!paused && !ref->isDone()) ref->step(acttest::kFrame);
            ASSERT_EQ(stateOf(run), stateOf(byHand)) << r.name << ", frame " << f;
        }
        run->removeFromParent();
    }
}

TEST_F(Tracks, PauseResumeStopAndTagsWorkOnTracks) {
    Node* n = onStage();
    Action* spin = RepeatForever::create(RotateBy::create(1, 60));
    spin->setTag(7);
    n->runAction(spin);
    frames(30);
    EXPECT_NEAR(n->getRotation(), 30, 1e-3f);
    EXPECT_EQ(n->getActionByTag(7), spin);

    manager()->pauseTarget(n);
    frames(30);
    EXPECT_NEAR(n->getRotation(), 30, 1e-3f);  // held while paused
    manager()->resumeTarget(n);
    frames(15);
    EXPECT_NEAR(n->getRotation(), 45, 1e-3f);  // and goes on from there

    // Off stage a node's actions wait; back on stage they go on.
    RefPtr<Node> keep = n;
    n->removeFromParentAndCleanup(false);
    frames(10);
    EXPECT_NEAR(n->getRotation(), 45, 1e-3f);
    scene_->addChild(n);
    frames(15);
    EXPECT_NEAR(n->getRotation(), 60, 1e-3f);

    n->stopActionByTag(7);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    frames(10);
    EXPECT_NEAR(n->getRotation(), 60, 1e-3f);

    Action* move = MoveBy::create(1, Vec2(60, 0));
    n->runAction(move);
    frames(20);
    n->stopAction(move);
    frames(20);
    EXPECT_NEAR(n->getPositionX(), 20, 1e-3f);
    EXPECT_EQ(manager()->trackCount(), 0u);
}

TEST_F(Tracks, NodesGoWithTheirTracksAndTracksWithTheirNodes) {
    // Many nodes come and go one by one: the tracks of the others keep
    // running on the right nodes while the track array closes its gaps.
    std::vector<Node*> nodes;
    for (int i = 0; i < 100; ++i) {
        Node* n = onStage(Vec2(float(i), 0));
        n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(0, 10)),
                                                            MoveBy::create(0.5f, Vec2(0, -10)))));
        nodes.push_back(n);
    }
    frames(15);
    for (int i = 0; i < 100; i += 2) nodes[size_t(i)]->removeFromParent();
    for (int i = 1; i < 100; i += 4) nodes[size_t(i)]->stopAllActions();
    EXPECT_EQ(manager()->trackCount(), 25u);
    frames(15);
    for (int i = 3; i < 100; i += 4) {
        EXPECT_EQ(nodes[size_t(i)]->getPositionX(), float(i));
        EXPECT_NEAR(nodes[size_t(i)]->getPositionY(), 10, 1e-3f) << i;
    }
    for (int i = 1; i < 100; i += 4) EXPECT_NEAR(nodes[size_t(i)]->getPositionY(), 5, 1e-3f) << i;
    // The removed nodes are freed (the stage checks that nothing leaks).
}

TEST_F(Tracks, ActionsWithCallbacksEasingsOrTheirOwnClassesKeepTheClasses) {
    int calls = 0;
    Node* called = onStage();
    called->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), CallFunc::create([&] { ++calls; })));
    Node* eased = onStage();
    eased->runAction(EaseSineOut::create(MoveBy::create(0.2f, Vec2(0, 5))));
    Node* nested = onStage();
    nested->runAction(RepeatForever::create(
        Sequence::create(Sequence::create(RotateBy::create(0.1f, 1), RotateBy::create(0.1f, 1)),
                         Sequence::create(RotateBy::create(0.1f, 1), RotateBy::create(0.1f, 1)))));
    Node* longer = onStage();
    longer->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(1, 0)), MoveBy::create(0.1f, Vec2(1, 0)),
                                       MoveBy::create(0.1f, Vec2(1, 0)), MoveBy::create(0.1f, Vec2(1, 0)),
                                       MoveBy::create(0.1f, Vec2(1, 0))));  // more parts than a track holds
    EXPECT_EQ(manager()->trackCount(), 0u);
    frames(48);  // 0.8 s: two runs of the nested rotations
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(called->getPosition(), Vec2(1, 0));
    EXPECT_EQ(eased->getPosition(), Vec2(0, 5));
    EXPECT_NEAR(nested->getRotation(), 8, 1e-3f);
    EXPECT_EQ(longer->getPosition(), Vec2(5, 0));
}

// A callback that runs a plain action mid-frame gets a track that starts on
// the next frame, like any action added while the actions are stepped.
TEST_F(Tracks, ATrackAddedByACallbackStartsNextFrame) {
    Node* n = onStage();
    n->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([n] {
                                      n->runAction(MoveBy::create(1.0f / 6, Vec2(10, 0)));
                                  })));
    frames(3);  // the callback ran in the third frame
    EXPECT_EQ(n->getPositionX(), 0.0f);
    EXPECT_EQ(manager()->trackCount(), 1u);
    frames(10);
    EXPECT_EQ(n->getPositionX(), 10.0f);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

}  // namespace
