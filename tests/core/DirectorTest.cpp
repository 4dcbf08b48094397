#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "pel/input/TouchDispatcher.h"
#include "pel/scene/Transition.h"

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
