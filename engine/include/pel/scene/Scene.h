// Scenes and layers. A Scene is the root the director runs; a Layer is a
// full-window node that can take touches (all-at-once or one targeted touch)
// and the device keys; a LayerColor also fills itself with a colour.
#pragma once

#include <vector>

#include "pel/input/Touch.h"
#include "pel/scene/Node.h"

namespace pel {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;
    ~Layer() override;

    // Touches are delivered only while the layer is on stage and enabled.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    void setTouchPriority(int priority);
    void setSwallowsTouches(bool swallow) { swallows_ = swallow; }

    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

    // Targeted touches (OneByOne): return true to claim the touch.
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch*) override {}
    void onTouchEnded(Touch*) override {}
    void onTouchCancelled(Touch*) override {}

    // All-at-once touches.
    void onTouchesBegan(const std::vector<Touch*>&) override {}
    void onTouchesMoved(const std::vector<Touch*>&) override {}
    void onTouchesEnded(const std::vector<Touch*>&) override {}
    void onTouchesCancelled(const std::vector<Touch*>&) override {}

    // Device keys.
    void keyBackClicked() override {}
    void keyMenuClicked() override {}

protected:
    void registerTouch();
    void unregisterTouch();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool swallows_ = true;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool touchRegistered_ = false;
    bool keypadRegistered_ = false;
};

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void setBlendAdditive(bool additive) { additive_ = additive; }

protected:
    bool additive_ = false;
};

}  // namespace pel
