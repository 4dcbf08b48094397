// Small helpers shared by the engine core tests.
#pragma once

#include <string>
#include <vector>

#include "pel/actions/Action.h"
#include "pel/base/Log.h"
#include "pel/render/NullRenderer.h"
#include "pel/scene/Node.h"
#include "pel/scene/Scene.h"
#include "pel/testing/Harness.h"

namespace coretest {

// Draws nothing; the probes below record the draw order themselves.
using RecordingRenderer = pel::NullRenderer;

// A node that logs its lifecycle and draws into a shared list.
class Probe : public pel::Node {
public:
    static Probe* make(const std::string& name, std::vector<std::string>* events) {
        auto* p = new Probe();
        p->init();
        p->setName(name);
        p->events_ = events;
        p->autorelease();
        return p;
    }
    void onEnter() override { events_->push_back("enter " + getName()); pel::Node::onEnter(); }
    void onExit() override { pel::Node::onExit(); events_->push_back("exit " + getName()); }
    // A draw shown to a renderer that prepares is "prepare <name>".
    void draw(pel::Renderer& r, const pel::AffineTransform&) override {
        events_->push_back((r.preparing() ? "prepare " : "draw ") + getName());
    }
    void tick(float) { events_->push_back("tick " + getName()); }
    void once(float) { events_->push_back("once " + getName()); }

private:
    std::vector<std::string>* events_ = nullptr;
};

// Moves its target's x linearly from where it is to `to` over `duration`.
class SlideX : public pel::ActionInterval {
public:
    static SlideX* make(float duration, float to) {
        auto* a = new SlideX();
        a->initWithDuration(duration);
        a->to_ = to;
        a->autorelease();
        return a;
    }
    void startWithTarget(pel::Node* t) override { pel::ActionInterval::startWithTarget(t); from_ = t->getPositionX(); }
    void update(float t) override { if (target_) target_->setPositionX(from_ + (to_ - from_) * t); }
    SlideX* clone() const override { return make(duration_, to_); }
    SlideX* reverse() const override { return make(duration_, from_); }

private:
    float from_ = 0, to_ = 0;
};

}  // namespace coretest
