#include "pel/scene/Scene.h"

#include "pel/input/TouchDispatcher.h"
#include "pel/render/Renderer.h"
#include "pel/scene/Director.h"

namespace pel {

namespace {
TouchDispatcher* dispatcher() { return Director::getInstance()->getTouchDispatcher(); }
}

// ---------------------------------------------------------------- Scene

Scene* Scene::create() {
    auto* s = new Scene();
    s->init();
    s->autorelease();
    return s;
}

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// ---------------------------------------------------------------- Layer

Layer* Layer::create() {
    auto* l = new Layer();
    l->init();
    l->autorelease();
    return l;
}

Layer::~Layer() {
    // A layer normally unregisters on exit; be safe if it never left the stage.
    if (touchRegistered_) dispatcher()->removeDelegate(this);
    if (keypadRegistered_) dispatcher()->removeKeypadDelegate(this);
}

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerTouch() {
    if (touchRegistered_) return;
    // The owner is not retained here: the layer unregisters itself on exit,
    // and retaining it would keep a running scene alive through the dispatcher.
    if (touchMode_ == TouchMode::OneByOne)
        dispatcher()->addTargetedDelegate(this, touchPriority_, swallows_);
    else
        dispatcher()->addStandardDelegate(this, touchPriority_);
    touchRegistered_ = true;
}

void Layer::unregisterTouch() {
    if (!touchRegistered_) return;
    dispatcher()->removeDelegate(this);
    touchRegistered_ = false;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!running_) return;
    if (enabled) registerTouch();
    else unregisterTouch();
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    if (touchRegistered_) {
        unregisterTouch();
        registerTouch();
    }
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    if (touchRegistered_) {
        unregisterTouch();
        registerTouch();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!running_) return;
    if (enabled && !keypadRegistered_) {
        dispatcher()->addKeypadDelegate(this);
        keypadRegistered_ = true;
    } else if (!enabled && keypadRegistered_) {
        dispatcher()->removeKeypadDelegate(this);
        keypadRegistered_ = false;
    }
}

void Layer::onEnter() {
    // Register before the children enter: children (menus) registered later
    // are asked first among equal priorities.
    if (touchEnabled_) registerTouch();
    if (keypadEnabled_ && !keypadRegistered_) {
        dispatcher()->addKeypadDelegate(this);
        keypadRegistered_ = true;
    }
    Node::onEnter();
}

void Layer::onExit() {
    unregisterTouch();
    if (keypadRegistered_) {
        dispatcher()->removeKeypadDelegate(this);
        keypadRegistered_ = false;
    }
    Node::onExit();
}

bool Layer::onTouchBegan(Touch*) { return false; }

// ---------------------------------------------------------------- LayerColor

LayerColor* LayerColor::create() {
    auto* l = new LayerColor();
    l->initWithColor(Color4B(0, 0, 0, 0));
    l->autorelease();
    return l;
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* l = new LayerColor();
    l->initWithColor(color);
    l->autorelease();
    return l;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    l->initWithColor(color, width, height);
    l->autorelease();
    return l;
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    Layer::init();
    setContentSize(Size(width, height));
    color_ = Color3B(color.r, color.g, color.b);
    opacity_ = color.a;
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& m) {
    if (opacity_ == 0) return;
    const Size& s = getContentSize();
    Quad q{m.apply({0, 0}), m.apply({s.width, 0}), m.apply({0, s.height}), m.apply({s.width, s.height})};
    renderer.drawSolid(q, Color4B(color_.r, color_.g, color_.b, opacity_));
}

}  // namespace pel
