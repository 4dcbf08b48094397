// Shared helpers for the action tests: a stage driven by the director, a
// recording action, and direct stepping for the pure time maths.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pel/actions/Action.h"
#include "pel/actions/ActionManager.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/base/Log.h"
#include "pel/base/Ref.h"
#include "pel/scene/Director.h"
#include "pel/scene/Node.h"
#include "pel/scene/Scene.h"
#include "pel/testing/Harness.h"
#include "LiveObjects.h"

namespace acttest {

constexpr float kFrame = pel::testkit::kFrame;

// A running scene on a headless director; nodes added to it are on stage.
// Checks at the end that every engine object made by the test is gone.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        live_.reset();
        pel::logcapture::setEcho(false);
        pel::logcapture::clear();
        harness_ = std::make_unique<pel::testkit::Harness>();
        scene_ = pel::Scene::create();
        harness_->director()->runWithScene(scene_);
        harness_->step();  // the scene enters
    }
    void TearDown() override {
        scene_ = nullptr;
        harness_.reset();
        EXPECT_EQ(live_.added(), 0) << "engine objects leaked";
    }

    // A fresh node added to the running scene.
    pel::Node* onStage(pel::Vec2 pos = {}) {
        pel::Node* n = pel::Node::create();
        n->setPosition(pos);
        scene_->addChild(n);
        return n;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) harness_->director()->mainLoop(kFrame);
    }

    std::unique_ptr<pel::testkit::Harness> harness_;
    pel::RefPtr<pel::Scene> scene_;
    testsupport::LiveObjects live_;
};

// Steps an action by hand the way the action manager does (step, then ask
// whether it is done) until it is done or `maxSteps` pass. Returns the number
// of steps taken.
inline int runToEnd(pel::Action* a, float dt, int maxSteps = 100000) {
    int n = 0;
    do {
        a->step(dt);
        ++n;
    } while (!a->isDone() && n < maxSteps);
    if (a->isDone()) a->stop();
    return n;
}

// What a recording action saw.
struct Event {
    std::string who;
    char what;  // 's' start, 'u' update, 'x' stop
    float t;
};

class Spy : public pel::ActionInterval {
public:
    static Spy* make(const std::string& name, float duration, std::vector<Event>* out) {
        auto* s = new Spy();
        s->initWithDuration(duration);
        s->name_ = name;
        s->out_ = out;
        s->autorelease();
        return s;
    }
    void startWithTarget(pel::Node* t) override {
        pel::ActionInterval::startWithTarget(t);
        out_->push_back({name_, 's', 0});
    }
    void update(float t) override { out_->push_back({name_, 'u', t}); }
    void stop() override {
        out_->push_back({name_, 'x', 0});
        pel::ActionInterval::stop();
    }
    Spy* clone() const override { return make(name_, duration_, out_); }
    Spy* reverse() const override { return make(name_ + "'", duration_, out_); }

private:
    std::string name_;
    std::vector<Event>* out_ = nullptr;
};

// Each run in the trace: "<who> start, updates in [0, 1] rising, exactly 1,
// stop", with runs strictly one after another. Returns the names in order.
inline std::vector<std::string> checkRuns(const std::vector<Event>& ev) {
    std::vector<std::string> runs;
    size_t i = 0;
    while (i < ev.size()) {
        const std::string who = ev[i].who;
        EXPECT_EQ(ev[i].what, 's') << "run of " << who << " must begin with start (event " << i << ")";
        ++i;
        float last = -1;
        bool sawOne = false;
        while (i < ev.size() && ev[i].what == 'u') {
            EXPECT_EQ(ev[i].who, who) << "another action updated inside the run of " << who;
            EXPECT_GE(ev[i].t, last) << who << " went backwards";
            EXPECT_GE(ev[i].t, 0.0f);
            EXPECT_LE(ev[i].t, 1.0f);
            EXPECT_FALSE(sawOne) << who << " updated after landing on 1";
            last = ev[i].t;
            sawOne = sawOne || ev[i].t == 1.0f;
            ++i;
        }
        EXPECT_TRUE(sawOne) << who << " did not land on update(1)";
        if (i < ev.size()) {
            EXPECT_EQ(ev[i].what, 'x') << who << " must stop before the next run";
            EXPECT_EQ(ev[i].who, who);
            ++i;
        }
        runs.push_back(who);
    }
    return runs;
}

}  // namespace acttest
