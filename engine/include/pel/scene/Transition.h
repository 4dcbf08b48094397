// Scene transitions. While one runs the touch dispatcher is off (no touches,
// no back or menu key reach any scene). When it begins the incoming scene
// enters and the outgoing one stops: still drawn and still entered, but its
// timers and actions are paused, so nothing it had under way happens any
// more. When it ends the outgoing scene exits and is cleaned up, and the
// incoming one becomes the running scene. A scene change asked for while a
// transition runs waits for its end (Director::replaceScene).
#pragma once

#include "pel/scene/Scene.h"

namespace pel {

class LayerColor;

class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* in);
    bool initWithDuration(float duration, Scene* in);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    void finish();
    // The scene this transition leaves: the running scene when it was made,
    // set again by the director to the one on stage when it starts.
    void setOutScene(Scene* out);

protected:
    virtual void start();  // starts the transition's own per-frame progress
    void hideOutShowIn();
    RefPtr<Scene> in_, out_;
    float duration_ = 0;
    bool finished_ = false;
};

// Fades to a colour over the first half, then from it over the second.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* in, const Color3B& color = Color3B::WHITE);
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    void start() override;
    RefPtr<LayerColor> overlay_;
    Color3B color_;
    // The renderer has made ready what the incoming scene draws.
    bool inPrepared_ = false;
    float fadeElapsed_ = 0;  // seconds
};

// The new scene slides in from the left (or right) edge and pushes the old one out.
class TransitionSlideInL : public TransitionScene {
public:
    static TransitionSlideInL* create(float duration, Scene* in);
protected:
    void start() override;
    virtual float direction() const { return -1; }  // starts off the left edge
};

class TransitionSlideInR : public TransitionSlideInL {
public:
    static TransitionSlideInR* create(float duration, Scene* in);
protected:
    float direction() const override { return 1; }
};

// The new scene moves in from the left over the old one, which stays put.
class TransitionMoveInL : public TransitionScene {
public:
    static TransitionMoveInL* create(float duration, Scene* in);
protected:
    void start() override;
};

}  // namespace pel
