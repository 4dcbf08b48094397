#include "pel/scene/Transition.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "pel/base/Log.h"
#include "pel/input/TouchDispatcher.h"
#include "pel/render/Renderer.h"
#include "pel/scene/Director.h"
#include "pel/scene/Scheduler.h"

namespace pel {

// ---------------------------------------------------------------- base

TransitionScene* TransitionScene::create(float duration, Scene* in) {
    auto* t = new TransitionScene();
    t->initWithDuration(duration, in);
    t->autorelease();
    return t;
}

bool TransitionScene::initWithDuration(float duration, Scene* in) {
    Scene::init();
    duration_ = duration > 0 ? duration : 0;
    in_ = in;
    out_ = Director::getInstance()->getRunningScene();
    if (in_ && in_.get() == out_.get()) log("TransitionScene: incoming scene is the running scene");
    return true;
}

void TransitionScene::setOutScene(Scene* out) { out_ = out; }

namespace {
// Stops a node's and all its descendants' timers and actions; they stay on
// stage (running) until they exit.
void freeze(Node* node) {
    node->pauseSchedulerAndActions();
    for (auto& c : node->getChildren()) freeze(c.get());
}
}  // namespace

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getTouchDispatcher()->setEnabled(false);
    if (!out_) {
        // Nothing to transition from: behave like a plain replacement.
        out_ = Scene::create();
        out_->onEnter();
        out_->onEnterTransitionDidFinish();
    }
    // The leaving scene is still drawn but does nothing more: what it had
    // under way (a delayed voice, a move that ends in a scene change) stops.
    if (out_ != in_) freeze(out_.get());
    out_->setVisible(true);
    in_->setVisible(true);
    if (!in_->isRunning()) in_->onEnter();
    // Each transition drives itself from a scheduler update (so pausing the
    // director freezes it); the plain base transition just finishes.
    start();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getTouchDispatcher()->setEnabled(true);
    if (out_ && out_->isRunning()) out_->onExit();
    if (in_) in_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (out_) out_->cleanup();
}

void TransitionScene::hideOutShowIn() {
    in_->setVisible(true);
    out_->setVisible(false);
}

void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    in_->setVisible(true);
    in_->setPosition(Vec2());
    in_->setScale(1);
    in_->setRotation(0);
    out_->setVisible(false);
    out_->setPosition(Vec2());
    unscheduleUpdate();
    Director::getInstance()->setNextSceneFromTransition(in_.get());
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    Scene::visit(renderer, parentToWorld);
    // The incoming scene is drawn over the outgoing one.
    out_->visit(renderer, parentToWorld);
    in_->visit(renderer, parentToWorld);
}

// ---------------------------------------------------------------- progress helper

namespace {
// Each concrete transition keeps its progress in the update callback's state.
struct Progress {
    float elapsed = 0;
    float duration = 0;
    float advance(float dt) {
        elapsed += dt;
        return duration <= 0 ? 1.0f : std::min(1.0f, elapsed / duration);
    }
};
}  // namespace

void TransitionScene::start() {
    auto prog = std::make_shared<Progress>();
    prog->duration = duration_;
    Director::getInstance()->getScheduler()->scheduleUpdate(this, false, [this, prog](float dt) {
        if (prog->advance(dt) >= 1) {
            hideOutShowIn();
            finish();
        }
    });
}

// ---------------------------------------------------------------- fade

TransitionFade* TransitionFade::create(float duration, Scene* in, const Color3B& color) {
    auto* t = new TransitionFade();
    t->initWithDuration(duration, in);
    t->color_ = color;
    t->autorelease();
    return t;
}

void TransitionFade::start() {
    overlay_ = LayerColor::create(Color4B(color_.r, color_.g, color_.b, 0));
    in_->setVisible(false);
    auto prog = std::make_shared<Progress>();
    prog->duration = duration_;
    Director::getInstance()->getScheduler()->scheduleUpdate(this, false, [this, prog](float dt) {
        float t = prog->advance(dt);
        fadeElapsed_ = prog->elapsed;
        if (t < 0.5f) {
            overlay_->setOpacity(static_cast<uint8_t>(255 * t * 2));
        } else {
            if (!in_->isVisible()) hideOutShowIn();
            overlay_->setOpacity(static_cast<uint8_t>(255 * (1 - t) * 2));
        }
        if (t >= 1) finish();
    });
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    TransitionScene::visit(renderer, parentToWorld);
    if (overlay_ && !finished_) overlay_->visit(renderer, parentToWorld);
    // While the outgoing scene fades out, a renderer that can is shown the
    // incoming one (not drawn), a share of its pictures made ready each
    // frame, so its first frame does not make them all at once.
    if (!inPrepared_ && !finished_ && in_ && !in_->isVisible() && renderer.prepares()) {
        // The frames left before the incoming scene shows, this one among them.
        const double interval = Director::getInstance()->getAnimationInterval();
        const double left = duration_ * 0.5 - fadeElapsed_;
        const int framesLeft = interval > 0 && left > 0 ? std::max(1, int(std::ceil(left / interval))) : 1;
        renderer.beginPrepare(framesLeft);
        in_->setVisible(true);
        in_->visit(renderer, parentToWorld);
        in_->setVisible(false);
        inPrepared_ = renderer.endPrepare();
    }
}

// ---------------------------------------------------------------- slides

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* in) {
    auto* t = new TransitionSlideInL();
    t->initWithDuration(duration, in);
    t->autorelease();
    return t;
}

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* in) {
    auto* t = new TransitionSlideInR();
    t->initWithDuration(duration, in);
    t->autorelease();
    return t;
}

void TransitionSlideInL::start() {
    float w = Director::getInstance()->getWinSize().width;
    float from = direction() * w;
    in_->setPosition(Vec2(from, 0));
    auto prog = std::make_shared<Progress>();
    prog->duration = duration_;
    Director::getInstance()->getScheduler()->scheduleUpdate(this, false, [this, prog, from](float dt) {
        float t = prog->advance(dt);
        float x = from * (1 - t);
        in_->setPosition(Vec2(x, 0));
        out_->setPosition(Vec2(x - from, 0));
        if (t >= 1) finish();
    });
}

TransitionMoveInL* TransitionMoveInL::create(float duration, Scene* in) {
    auto* t = new TransitionMoveInL();
    t->initWithDuration(duration, in);
    t->autorelease();
    return t;
}

void TransitionMoveInL::start() {
    float w = Director::getInstance()->getWinSize().width;
    in_->setPosition(Vec2(-w, 0));
    auto prog = std::make_shared<Progress>();
    prog->duration = duration_;
    Director::getInstance()->getScheduler()->scheduleUpdate(this, false, [this, prog, w](float dt) {
        float t = prog->advance(dt);
        in_->setPosition(Vec2(-w * (1 - t), 0));
        if (t >= 1) finish();
    });
}

}  // namespace pel
