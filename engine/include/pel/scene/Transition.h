// Scene transitions. While one runs the touch dispatcher is off; when it ends
// the outgoing scene exits and is cleaned up, the incoming one becomes the
// running scene (it entered when the transition began).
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
