#include "pel/scene/Director.h"

#include "pel/actions/ActionManager.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/base/FramePhases.h"
#include "pel/base/Log.h"
#include "pel/input/TouchDispatcher.h"
#include "pel/media/AudioEngine.h"
#include "pel/media/Image.h"
#include "pel/media/Texture.h"
#include "pel/render/NullRenderer.h"
#include "pel/scene/Scene.h"
#include "pel/scene/Scheduler.h"
#include "pel/scene/Transition.h"
#include "pel/services/HttpClient.h"

namespace pel {

namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

Director::Director()
    : scheduler_(new Scheduler()), actions_(new ActionManager()), touches_(new TouchDispatcher()) {
    ActionManager* am = actions_.get();
    scheduler_->setPostUpdate([am](float dt) { am->update(dt); });
}

Director::~Director() = default;

void Director::reset() {
    if (!g_director) return;
    g_director->purge();
    AutoreleasePool::current().drain();
    // Whatever is still scheduled or running dies with the old director; the
    // new one must exist first because nodes released here may ask for it.
    Director* old = g_director;
    g_director = new Director();
    old->actions_->removeAllActions();
    old->scheduler_.reset();
    old->actions_.reset();
    AutoreleasePool::current().drain();
    old->touches_.reset();
    delete old;
}

void Director::purge() {
    RefPtr<Scene> running = running_;
    RefPtr<Scene> next = next_;
    RefPtr<Scene> held = held_;
    running_ = nullptr;
    next_ = nullptr;
    held_ = nullptr;
    notification_ = nullptr;
    if (next) discard(next.get());
    if (held) discard(held.get());
    if (running) {
        if (running->isRunning()) running->onExit();
        running->cleanup();
        // A transition cut short leaves its incoming scene entered: it goes too.
        if (auto* transition = dynamic_cast<TransitionScene*>(running.get())) {
            if (Scene* in = transition->getInScene()) {
                if (in->isRunning()) in->onExit();
                in->cleanup();
            }
        }
    }
}

void Director::setOpenGLView(View* view) { view_ = view; }

Size Director::getWinSize() const { return view_ ? view_->getFrameSize() : kDefaultFrameSize; }

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene");
        return;
    }
    if (running_) {
        log("Director::runWithScene: a scene is already running; replacing it");
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene");
        return;
    }
    if (dynamic_cast<TransitionScene*>(running_.get())) {
        // The change waits for the transition on stage to end (see header).
        if (held_ && held_.get() != scene) {
            log("Director::replaceScene: a later scene change replaces one waiting for the transition");
            discard(held_.get());
        }
        held_ = scene;
        return;
    }
    if (next_ && next_.get() != scene) {
        log("Director::replaceScene: a later scene change in the same frame replaces one not yet shown");
        discard(next_.get());
    }
    sendCleanup_ = true;
    next_ = scene;
}

void Director::discard(Scene* scene) {
    // A transition never started: only its incoming scene is ours to clean
    // (its outgoing scene is the one on stage).
    auto* transition = dynamic_cast<TransitionScene*>(scene);
    Scene* content = transition ? transition->getInScene() : scene;
    if (content && !content->isRunning() && content != running_.get()) content->cleanup();
}

void Director::setNextSceneFromTransition(Scene* scene) {
    // The incoming scene entered when the transition began.
    sendCleanup_ = false;
    next_ = scene;
}

void Director::setNextScene() {
    RefPtr<Scene> next = next_;
    next_ = nullptr;
    RefPtr<Scene> old = running_;
    bool oldIsTransition = dynamic_cast<TransitionScene*>(old.get()) != nullptr;
    bool newIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;

    if (old && !newIsTransition) {
        if (old->isRunning()) old->onExit();
        // A finished transition always cleans up the scene it replaced.
        if (sendCleanup_ || oldIsTransition) old->cleanup();
    }
    running_ = next;
    if (newIsTransition) static_cast<TransitionScene*>(next.get())->setOutScene(old.get());
    if (!oldIsTransition || newIsTransition) {
        next->onEnter();
        if (!newIsTransition) next->onEnterTransitionDidFinish();
    }
    old = nullptr;
    // A change asked for during the transition that just ended runs now.
    if (oldIsTransition && held_) {
        next_ = held_;
        held_ = nullptr;
        sendCleanup_ = true;
    }
    // Pictures only the replaced scene used go now, so memory stays flat across scenes.
    TextureCache::getInstance()->removeUnusedTextures();
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::end() { ended_ = true; }

void Director::setNotificationNode(Node* node) {
    if (notification_.get() == node) return;
    if (notification_ && notification_->isRunning()) notification_->onExit();
    notification_ = node;
    if (notification_ && !notification_->isRunning()) notification_->onEnter();
}

void Director::mainLoop(float dt) {
    if (ended_) {
        if (running_ || next_ || held_) {
            purge();
            if (onEnd_) onEnd_();
        }
        AutoreleasePool::current().drain();
        return;
    }
    ++frames_;
    if (!afterFrame_.empty()) runAfterFrame();
    // Frame boundary: finished HTTP transfers reach their callbacks here, on
    // the game thread, before this frame's timers and actions.
    {
        frame_phases::Scope t(frame_phases::Phase::Responses);
        HttpClient::dispatchPendingResponses();
    }
    AudioEngine::openWhenLoaded();
    if (!paused_) {
        frame_phases::Scope t(frame_phases::Phase::Update);
        time_ += dt;
        scheduler_->update(dt);
    }
    if (next_) {
        frame_phases::Scope t(frame_phases::Phase::SceneChange);
        setNextScene();
    }
    drawScene();
    AutoreleasePool::current().drain();
}

void Director::afterNextFrame(std::function<void()> fn) {
    if (fn) afterFrame_.emplace_back(frames_, std::move(fn));
}

void Director::runAfterFrame() {
    // A frame begun and finished after the ask lies between then and now.
    std::vector<std::function<void()>> due;
    for (auto it = afterFrame_.begin(); it != afterFrame_.end();) {
        if (frames_ > it->first + 1) {
            due.push_back(std::move(it->second));
            it = afterFrame_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& fn : due) fn();  // may ask for more: they wait for their own frame
}

void Director::drawScene() {
    Renderer* r = view_ ? view_->getRenderer() : nullptr;
    std::function<void(Image*)> reader;
    reader.swap(frameReader_);
    if (!r) {
        // Still give the notification node its per-frame pass.
        if (notification_) {
            NullRenderer none;
            notification_->visit(none, AffineTransform::identity());
        }
        if (reader) reader(nullptr);
        return;
    }
    view_->beforeFrame();
    // A view that reads the frame back later keeps it from its first draw.
    if (reader && view_->readFrameLater(reader)) reader = nullptr;
    {
        frame_phases::Scope t(frame_phases::Phase::Visit);
        r->beginFrame(Color4B(0, 0, 0, 255));
        if (running_) running_->visit(*r, AffineTransform::identity());
        if (notification_) notification_->visit(*r, AffineTransform::identity());
        // What the coming scene draws goes up in the frames before it shows.
        TextureCache::getInstance()->uploadAhead(*r);
    }
    {
        frame_phases::Scope t(frame_phases::Phase::EndFrame);
        r->endFrame();
    }
    if (reader) {
        RefPtr<Image> pixels;
        {
            frame_phases::Scope t(frame_phases::Phase::Readback);
            pixels = r->readPixels();
        }
        reader(pixels.get());
    }
    frame_phases::Scope t(frame_phases::Phase::Present);
    view_->present();
}

void Director::reloadGraphics() {
    if (view_) view_->reloadRendererState();
}

}  // namespace pel
