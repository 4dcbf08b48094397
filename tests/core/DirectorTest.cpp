#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"
#include "pel/input/TouchDispatcher.h"
#include "pel/render/NullRenderer.h"
#include "pel/scene/Scheduler.h"
#include "pel/scene/Transition.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace pel;
using coretest::Probe;

namespace {

struct TransitionCase {
    const char* what;
    TransitionScene* (*make)(Scene* in);
};

TEST(Director, TransitionsRunTheLifecycleAndBlockTouches) {
    const TransitionCase cases[] = {
        {"fade through white", [](Scene* in) -> TransitionScene* { return TransitionFade::create(0.5f, in, Color3B::WHITE); }},
        {"slide in from the left", [](Scene* in) -> TransitionScene* { return TransitionSlideInL::create(0.5f, in); }},
        {"slide in from the right", [](Scene* in) -> TransitionScene* { return TransitionSlideInR::create(0.5f, in); }},
        {"move in from the left", [](Scene* in) -> TransitionScene* { return TransitionMoveInL::create(0.5f, in); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> ev;  // outlives the harness
        testkit::Harness h;
        RefPtr<Scene> first = Scene::create();  // kept to look at it after it is gone from the stage
        first->addChild(Probe::make("old", &ev));
        h.director()->runWithScene(first.get());
        h.step();
        Scene* second = Scene::create();
        second->addChild(Probe::make("new", &ev));
        h.director()->replaceScene(c.make(second));
        h.step();
        EXPECT_FALSE(h.director()->getTouchDispatcher()->isEnabled());
        EXPECT_TRUE(second->isRunning());
        EXPECT_TRUE(first->isRunning());
        h.stepSeconds(0.5f);
        h.step();
        EXPECT_EQ(h.director()->getRunningScene(), second);
        EXPECT_TRUE(h.director()->getTouchDispatcher()->isEnabled());
        EXPECT_FALSE(first->isRunning());
        EXPECT_EQ(second->getPosition(), Vec2());
        std::vector<std::string> lifecycle;
        for (auto& e : ev)
            if (e.rfind("draw", 0) != 0) lifecycle.push_back(e);
        EXPECT_EQ(lifecycle, (std::vector<std::string>{"enter old", "enter new", "exit old"}));
    }
}

// A renderer that draws nothing and may prepare: ready once it has been
// shown the draws `passesToReady` times.
struct PreparingRenderer : pel::NullRenderer {
    PreparingRenderer() : NullRenderer(Size(320, 480)) {}
    bool can = false;
    int passesToReady = 0;
    int passes = 0;
    bool inPass = false;
    bool prepares() const override { return can; }
    void beginPrepare(int left) override {
        inPass = true;
        callsLeft.push_back(left);
    }
    std::vector<int> callsLeft;
    bool endPrepare() override {
        inPass = false;
        return ++passes >= passesToReady;
    }
    bool preparing() const override { return inPass; }
};

struct PreparingView : View {
    PreparingRenderer renderer;
    Size getFrameSize() const override { return renderer.frameSize(); }
    Renderer* getRenderer() override { return &renderer; }
};

// While a fade's colour comes up over the outgoing scene, a renderer that
// prepares is shown the incoming scene (not drawn) once a frame until it is
// ready, told how many frames are left for it (one fewer each time, one
// the last); the incoming scene is drawn only once the colour has covered
// the outgoing one, and never shown to prepare after.
TEST(Director, AFadeShowsTheIncomingSceneToARendererThatPreparesUntilItIsReady) {
    struct Case {
        const char* what;
        bool prepares;
        int passesToReady;
        int expectedPasses;  // -1: every frame of the first half
    };
    const Case cases[] = {
        {"ready after two frames", true, 2, 2},
        {"ready after one", true, 1, 1},
        {"never ready", true, 1000, -1},
        {"a renderer that does not prepare", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> ev;  // outlives the harness
        PreparingView view;
        view.renderer.can = c.prepares;
        view.renderer.passesToReady = c.passesToReady;
        testkit::Harness h(Size(320, 480), &view);
        Scene* first = Scene::create();
        first->addChild(Probe::make("old", &ev));
        h.director()->runWithScene(first);
        h.step();
        Scene* second = Scene::create();
        second->addChild(Probe::make("new", &ev));
        h.director()->replaceScene(TransitionFade::create(0.5f, second));
        // Per frame of the fade: shown to prepare, drawn.
        int passes = 0, firstHalf = 0;
        bool drawnNew = false;
        for (int frame = 0; frame < 40 && h.director()->getRunningScene() != second; ++frame) {
            ev.clear();
            h.step();
            const bool prepared = std::count(ev.begin(), ev.end(), "prepare new") > 0;
            const bool drawn = std::count(ev.begin(), ev.end(), "draw new") > 0;
            EXPECT_LE(std::count(ev.begin(), ev.end(), "prepare new"), 1) << "frame " << frame;
            if (drawn) drawnNew = true;
            if (!drawnNew) ++firstHalf;
            if (prepared) {
                ++passes;
                EXPECT_FALSE(drawnNew) << "shown to prepare in frame " << frame << ", after it was drawn";
            }
        }
        EXPECT_TRUE(drawnNew);
        EXPECT_EQ(passes, c.expectedPasses < 0 ? firstHalf : c.expectedPasses);
        const std::vector<int>& left = view.renderer.callsLeft;
        ASSERT_EQ(int(left.size()), passes);
        for (size_t i = 0; i < left.size(); ++i) {
            EXPECT_EQ(left[i], left[0] - int(i)) << "call " << i;
            EXPECT_GE(left[i], 1) << "call " << i;
        }
        if (c.expectedPasses < 0) {
            ASSERT_FALSE(left.empty());
            EXPECT_EQ(left.back(), 1);
            EXPECT_EQ(left.front(), firstHalf);
        }
        EXPECT_GT(firstHalf, 10);
    }
}

// A scene made of one probe (its lifecycle goes to `ev`) and a layer that
// counts the device keys it gets.
struct ProbeScene {
    struct Keys : Layer {
        int back = 0, menu = 0;
        void keyBackClicked() override { ++back; }
        void keyMenuClicked() override { ++menu; }
    };
    RefPtr<Scene> scene;
    Probe* probe;
    Keys* keys;
    ProbeScene(const std::string& name, std::vector<std::string>* ev) : scene(Scene::create()) {
        probe = Probe::make(name, ev);
        keys = new Keys();
        keys->init();
        keys->autorelease();
        keys->setKeypadEnabled(true);
        scene->addChild(probe);
        scene->addChild(keys);
    }
    // Asks for a change to `to` through a fade after `delay` s on stage.
    void changeAfter(float delay, Scene* to) {
        RefPtr<Scene> keep = to;
        probe->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([keep] {
            Director::getInstance()->replaceScene(TransitionFade::create(0.5f, keep.get()));
        })));
    }
};

std::vector<std::string> lifecycleOf(const std::vector<std::string>& ev) {
    std::vector<std::string> out;
    for (auto& e : ev)
        if (e.rfind("draw", 0) != 0) out.push_back(e);
    return out;
}

class SceneChangeDuringATransition : public ::testing::Test {
protected:
    void SetUp() override {
        h_.director()->runWithScene(first_.scene.get());
        h_.step();
    }
    void fadeTo(ProbeScene& s) {
        h_.director()->replaceScene(TransitionFade::create(0.5f, s.scene.get()));
        h_.step();
    }
    std::vector<std::string> ev_;  // outlives the harness
    testkit::Harness h_;
    ProbeScene first_{"first", &ev_}, second_{"second", &ev_}, third_{"third", &ev_};
};

TEST_F(SceneChangeDuringATransition, TheKeysReachNoSceneUntilItEnds) {
    fadeTo(second_);
    h_.backKey();
    h_.menuKey();
    EXPECT_EQ(first_.keys->back + first_.keys->menu + second_.keys->back + second_.keys->menu, 0);
    h_.stepSeconds(0.5f);
    h_.step();
    h_.backKey();
    h_.menuKey();
    EXPECT_EQ(second_.keys->back, 1);
    EXPECT_EQ(second_.keys->menu, 1);
    EXPECT_EQ(first_.keys->back, 0);
}

TEST_F(SceneChangeDuringATransition, OneAskedForByTheIncomingSceneRunsWhenTheFadeEnds) {
    second_.changeAfter(0.2f, third_.scene.get());  // like a loading scene's answer
    fadeTo(second_);
    h_.stepSeconds(0.45f);
    EXPECT_TRUE(dynamic_cast<TransitionScene*>(h_.scene()));
    EXPECT_FALSE(third_.scene->isRunning());
    h_.stepSeconds(0.1f);
    h_.step();
    ASSERT_TRUE(dynamic_cast<TransitionScene*>(h_.scene()));
    EXPECT_EQ(static_cast<TransitionScene*>(h_.scene())->getOutScene(), second_.scene.get());
    h_.stepSeconds(0.5f);
    h_.step();
    EXPECT_EQ(h_.scene(), third_.scene.get());
    EXPECT_EQ(lifecycleOf(ev_), (std::vector<std::string>{"enter first", "enter second", "exit first",
                                                          "enter third", "exit second"}));
}

TEST_F(SceneChangeDuringATransition, TheLeavingSceneStopsSoWhatItHadUnderWayNeverHappens) {
    first_.changeAfter(0.3f, third_.scene.get());  // due while the fade runs
    first_.probe->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    fadeTo(second_);
    const float x = first_.probe->getPositionX();
    h_.stepSeconds(0.4f);
    EXPECT_EQ(first_.probe->getPositionX(), x);
    EXPECT_TRUE(first_.scene->isRunning());  // still on stage, still drawn
    h_.stepSeconds(2.0f);
    EXPECT_EQ(h_.scene(), second_.scene.get());
    EXPECT_FALSE(third_.scene->isRunning());
    EXPECT_EQ(first_.probe->numberOfRunningActions(), 0u);  // cleaned up
    EXPECT_EQ(lifecycleOf(ev_), (std::vector<std::string>{"enter first", "enter second", "exit first"}));
}

TEST_F(SceneChangeDuringATransition, OfTwoAskedForTheLastWinsAndTheOtherIsCleanedUpUnentered) {
    fadeTo(second_);
    RefPtr<Scene> other = Scene::create();
    Probe* otherProbe = Probe::make("other", &ev_);
    other->addChild(otherProbe);
    otherProbe->runAction(DelayTime::create(5.0f));
    h_.director()->replaceScene(TransitionFade::create(0.5f, other.get()));
    h_.director()->replaceScene(third_.scene.get());
    EXPECT_EQ(otherProbe->numberOfRunningActions(), 0u);
    h_.stepSeconds(0.6f);
    h_.step();
    EXPECT_EQ(h_.scene(), third_.scene.get());
    EXPECT_EQ(second_.probe->numberOfRunningActions(), 0u);
    EXPECT_EQ(lifecycleOf(ev_), (std::vector<std::string>{"enter first", "enter second", "exit first",
                                                          "exit second", "enter third"}));
}

TEST_F(SceneChangeDuringATransition, EndingTheDirectorMidFadeExitsBothScenes) {
    fadeTo(second_);
    h_.step(5);
    h_.director()->end();
    h_.step();
    EXPECT_FALSE(first_.scene->isRunning());
    EXPECT_FALSE(second_.scene->isRunning());
    EXPECT_EQ(lifecycleOf(ev_), (std::vector<std::string>{"enter first", "enter second", "exit first",
                                                          "exit second"}));
}

TEST(Director, EndStopsTheRunningSceneAndCallsTheHost) {
    std::vector<std::string> ev;  // outlives the harness: nodes log into it on teardown
    testkit::Harness h;
    Scene* s = Scene::create();
    s->addChild(Probe::make("only", &ev));
    h.director()->runWithScene(s);
    h.step();
    bool ended = false;
    h.director()->setEndHandler([&] { ended = true; });
    h.director()->end();
    h.step();
    EXPECT_TRUE(ended);
    EXPECT_EQ(h.director()->getRunningScene(), nullptr);
    EXPECT_EQ(ev.back(), "exit only");
}

// Work left until a whole frame is on the screen: asked before the first
// frame, or in the middle of one, it runs at the start of the frame after
// the next whole one, ahead of that frame's timers; what it asks
// for itself waits for its own frame; an ended director runs none of it.
TEST(Director, AfterNextFrameRunsOnceAWholeFrameIsDrawn) {
    struct Case {
        const char* what;
        int askedInFrame;  // 0: before the first frame
        int runsInFrame;
    };
    const Case cases[] = {{"asked before the first frame", 0, 2}, {"asked while frame 3 runs", 3, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> ev;
        testkit::Harness h;
        Scene* s = Scene::create();
        Probe* p = Probe::make("scene", &ev);
        s->addChild(p);
        h.director()->runWithScene(s);
        h.director()->getScheduler()->schedule(p, [&](float) { ev.push_back("timer"); }, "timer", 0,
                                               Scheduler::kRepeatForever, 0, false);
        auto ask = [&] {
            h.director()->afterNextFrame([&] {
                ev.push_back("after frame " + std::to_string(h.director()->getTotalFrames()));
                h.director()->afterNextFrame([&] { ev.push_back("again " + std::to_string(h.director()->getTotalFrames())); });
            });
        };
        if (c.askedInFrame == 0) ask();
        else
            h.director()->getScheduler()->schedule(
                p, [&](float) { if (h.director()->getTotalFrames() == unsigned(c.askedInFrame)) ask(); }, "ask", 0,
                Scheduler::kRepeatForever, 0, false);
        for (int f = 1; f <= c.runsInFrame + 2; ++f) {
            ev.push_back("frame " + std::to_string(f));
            h.step();
        }
        std::vector<std::string> order;
        for (const std::string& e : ev)
            if (e.rfind("frame", 0) == 0 || e.rfind("after", 0) == 0 || e.rfind("again", 0) == 0 || e == "timer")
                order.push_back(e);
        const std::string n = std::to_string(c.runsInFrame);
        const auto at = std::find(order.begin(), order.end(), "frame " + n);
        ASSERT_NE(at, order.end());
        // The frame's own timers come after the callback.
        EXPECT_EQ(std::vector<std::string>(at, at + 3), (std::vector<std::string>{"frame " + n, "after frame " + n, "timer"}));
        EXPECT_EQ(std::count_if(order.begin(), order.end(), [](const std::string& e) { return e.rfind("after", 0) == 0; }), 1);
        EXPECT_NE(std::find(order.begin(), order.end(), "again " + std::to_string(c.runsInFrame + 2)), order.end());
    }
    // Never run once the director has ended.
    testkit::Harness h;
    h.director()->runWithScene(Scene::create());
    bool ran = false;
    h.director()->afterNextFrame([&] { ran = true; });
    h.step();
    h.director()->end();
    h.step(3);
    EXPECT_FALSE(ran);
}

TEST(Director, NotificationNodeIsVisitedEveryFrameWithoutARenderer) {
    std::vector<std::string> ev;
    testkit::Harness h({720, 1280});
    EXPECT_EQ(h.director()->getWinSize(), Size(720, 1280));
    h.director()->runWithScene(Scene::create());
    h.director()->setNotificationNode(Probe::make("note", &ev));
    h.step(3);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "draw note"), 3);
}

}  // namespace
