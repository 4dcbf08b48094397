#include "pel/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "pel/base/Log.h"
#include "pel/input/TouchDispatcher.h"
#include "pel/render/Renderer.h"
#include "pel/scene/Director.h"

namespace pel {

// --- TouchInterceptor helpers ------------------------------------------------------

TouchInterceptor* TouchInterceptor::nearestAbove(const Node* node, Node** owner) {
    if (owner) *owner = nullptr;
    if (!node) return nullptr;
    for (Node* p = node->getParent(); p; p = p->getParent()) {
        if (auto* icpt = dynamic_cast<TouchInterceptor*>(p)) {
            if (owner) *owner = p;
            return icpt;
        }
    }
    return nullptr;
}

bool TouchInterceptor::allAboveAllow(const Node* node, const Vec2& world) {
    if (!node) return true;
    for (Node* p = node->getParent(); p; p = p->getParent()) {
        auto* icpt = dynamic_cast<TouchInterceptor*>(p);
        if (icpt && !icpt->allowsDescendantTouchAt(world)) return false;
    }
    return true;
}

// --- ScrollView --------------------------------------------------------------------

namespace {
// How far past its range a gliding container may run, as a part of the view.
constexpr float kMaxOvershoot = 0.25f;
// Speed kept per frame (kFrameSeconds) while the container is out of range.
constexpr float kOutOfRangeDamping = 0.3f;
// The finger's pull counts this much once the container is past its range.
constexpr float kRubberBand = 0.5f;

float rubberBand(float current, float raw, float lo, float hi, float maxOver) {
    if (raw > hi && raw > current) {
        float from = std::max(current, hi);
        return std::min(hi + maxOver, from + (raw - from) * kRubberBand);
    }
    if (raw < lo && raw < current) {
        float from = std::min(current, lo);
        return std::max(lo - maxOver, from + (raw - from) * kRubberBand);
    }
    return raw;
}
}  // namespace

ScrollView* ScrollView::create() {
    return create(Size(), nullptr);
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::init() {
    return initWithViewSize(Size(), nullptr);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2());
    Node::setContentSize(viewSize);
    setContainer(container ? container : Node::create());
    return true;
}

ScrollView::~ScrollView() = default;

void ScrollView::setViewSize(const Size& size) {
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container) {
        log("ScrollView: setContainer with a null node ignored");
        return;
    }
    if (container_.get() == container) return;
    if (container_) Node::removeChild(container_, true);
    container_ = container;
    if (container_->getParent()) container_->removeFromParentAndCleanup(false);
    container_->ignoreAnchorPointForPosition(false);
    container_->setAnchorPoint(Vec2());
    container_->setPosition(Vec2());
    Node::addChild(container_);
}

void ScrollView::setContentSize(const Size& size) {
    // Node's own initialisation may get here before the container exists.
    if (container_) container_->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    static const Size kNone;
    return container_ ? container_->getContentSize() : kNone;
}

void ScrollView::setTouchEnabled(bool e) {
    touchEnabled_ = e;
    if (!e && touchId_ >= 0) {
        dragging_ = false;
        scrolling_ = false;
        touchId_ = -1;
        relocate(true);
    }
}

void ScrollView::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("ScrollView: addChild with a null node ignored");
        return;
    }
    if (child == container_.get() || !container_) {
        Node::addChild(child, zOrder, tag);
        return;
    }
    container_->addChild(child, zOrder, tag);
}

// --- offsets -------------------------------------------------------------------------

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2();
}

Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return Vec2();
    const Size& view = getViewSize();
    const Size& content = container_->getContentSize();
    float w = content.width * container_->getScaleX();
    float h = content.height * container_->getScaleY();
    return Vec2(std::min(0.0f, view.width - w), std::min(0.0f, view.height - h));
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2();
}

Vec2 ScrollView::clampOffset(const Vec2& o) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return Vec2(std::max(lo.x, std::min(hi.x, o.x)), std::max(lo.y, std::min(hi.y, o.y)));
}

bool ScrollView::isOutOfRange(const Vec2& o) const {
    return clampOffset(o) != o;
}

Vec2 ScrollView::restrict(const Vec2& v) const {
    switch (direction_) {
        case ScrollDirection::Horizontal: return Vec2(v.x, 0);
        case ScrollDirection::Vertical: return Vec2(0, v.y);
        case ScrollDirection::Both: break;
    }
    return v;
}

void ScrollView::applyOffset(const Vec2& offset) {
    if (!container_) return;
    if (container_->getPosition() == offset) return;
    container_->setPosition(offset);
    if (onScroll_) onScroll_(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationTime);
        return;
    }
    animating_ = false;
    gliding_ = false;
    applyOffset(bounceable_ ? offset : clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    gliding_ = false;
    Vec2 target = bounceable_ ? offset : clampOffset(offset);
    if (seconds <= 0) {
        animating_ = false;
        applyOffset(target);
        return;
    }
    animating_ = true;
    animFrom_ = getContentOffset();
    animTo_ = target;
    animTime_ = 0;
    animDuration_ = seconds;
}

void ScrollView::relocate(bool animated) {
    Vec2 current = getContentOffset();
    Vec2 target = clampOffset(current);
    if (target == current) return;
    if (animated) {
        setContentOffsetInDuration(target, kAnimationTime);
    } else {
        animating_ = false;
        applyOffset(target);
    }
}

// --- visibility and drawing ----------------------------------------------------------------

bool ScrollView::isNodeVisible(const Node* node) const {
    if (!node) return false;
    Rect box = node->getBoundingBox();
    AffineTransform parentToWorld =
        node->getParent() ? node->getParent()->nodeToWorldTransform() : AffineTransform::identity();
    AffineTransform toView = worldToNodeTransform().concat(parentToWorld);
    return toView.applyToRect(box).intersectsRect(Rect(Vec2(), getViewSize()));
}

Rect ScrollView::getViewRectInWorld() const {
    return nodeToWorldTransform().applyToRect(Rect(Vec2(), getViewSize()));
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!clipping_) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    AffineTransform toWorld = parentToWorld.concat(nodeToParentTransform());
    renderer.pushClip(toWorld.applyToRect(Rect(Vec2(), getViewSize())));
    Node::visit(renderer, parentToWorld);
    renderer.popClip();
}

// --- lifecycle -------------------------------------------------------------------------------

void ScrollView::onEnter() {
    // Registered before the children enter, so the menus inside (registered
    // later at the same priority) are asked before the view.
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (dispatcher && !registered_) {
        dispatcher->addTargetedDelegate(this, TouchDispatcher::kMenuPriority, swallows_, this);
        registered_ = true;
    }
    Node::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit() {
    if (registered_) {
        registered_ = false;
        TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
        if (dispatcher) dispatcher->removeDelegate(this);
    }
    touchId_ = -1;
    dragging_ = false;
    scrolling_ = false;
    gliding_ = false;
    velocity_ = Vec2();
    dragAccum_ = Vec2();
    Node::onExit();
}

void ScrollView::update(float dt) {
    if (dt <= 0) return;
    if (dragging_) {
        velocity_ = dragAccum_ / dt;
        dragAccum_ = Vec2();
    }
    if (animating_) {
        animTime_ += dt;
        float t = std::min(1.0f, animTime_ / animDuration_);
        if (t >= 1) {
            animating_ = false;
            applyOffset(animTo_);
        } else {
            float e = 1 - (1 - t) * (1 - t);  // ease out
            applyOffset(animFrom_ + (animTo_ - animFrom_) * e);
        }
    }
    if (gliding_) {
        const float frames = dt * kFramesPerSecond;
        Vec2 next = getContentOffset() + velocity_ * dt;
        if (!bounceable_) {
            Vec2 clamped = clampOffset(next);
            if (clamped.x != next.x) velocity_.x = 0;
            if (clamped.y != next.y) velocity_.y = 0;
            next = clamped;
        } else if (isOutOfRange(next)) {
            const float damp = std::pow(kOutOfRangeDamping, frames);
            Vec2 clamped = clampOffset(next);
            const Size& view = getViewSize();
            float maxX = view.width * kMaxOvershoot, maxY = view.height * kMaxOvershoot;
            if (clamped.x != next.x) {
                velocity_.x *= damp;
                next.x = std::max(clamped.x - maxX, std::min(clamped.x + maxX, next.x));
            }
            if (clamped.y != next.y) {
                velocity_.y *= damp;
                next.y = std::max(clamped.y - maxY, std::min(clamped.y + maxY, next.y));
            }
        }
        velocity_ = velocity_ * std::pow(kDecelerationPerFrame, frames);
        applyOffset(next);
        if (velocity_.length() < kMinSpeed) {
            gliding_ = false;
            velocity_ = Vec2();
            relocate(true);
        }
    }
}

// --- touches -------------------------------------------------------------------------------

bool ScrollView::isShown() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool ScrollView::allowsDescendantTouchAt(const Vec2& world) const {
    if (!clipping_) return true;
    return Rect(Vec2(), getViewSize()).containsPoint(convertToNodeSpace(world));
}

bool ScrollView::beginTrack(Touch* touch) {
    if (!touch || touchId_ >= 0 || !touchEnabled_) return false;
    touchId_ = touch->getID();
    dragging_ = true;
    scrolling_ = false;
    gliding_ = false;
    animating_ = false;  // the finger catches the content where it is
    startLocal_ = convertToNodeSpace(touch->getLocation());
    lastLocal_ = startLocal_;
    dragAccum_ = Vec2();
    velocity_ = Vec2();
    return true;
}

bool ScrollView::moveTrack(Touch* touch) {
    if (!touch || touch->getID() != touchId_ || !dragging_) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!scrolling_) {
        // The threshold is measured in world points along the axes the view
        // scrolls in.
        Vec2 along = restrict(local - startLocal_);
        float travelled = (convertToWorldSpace(startLocal_ + along) - convertToWorldSpace(startLocal_)).length();
        if (travelled <= kScrollThreshold) return false;
        scrolling_ = true;
    }
    Vec2 delta = restrict(local - lastLocal_);
    lastLocal_ = local;
    dragAccum_ += delta;
    Vec2 current = getContentOffset();
    Vec2 next = current + delta;
    if (!bounceable_) {
        next = clampOffset(next);
    } else {
        // Past an end the content follows the finger half the way, and only
        // so far; moving back in it follows fully.
        const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
        const Size& view = getViewSize();
        next.x = rubberBand(current.x, next.x, lo.x, hi.x, view.width * kMaxOvershoot);
        next.y = rubberBand(current.y, next.y, lo.y, hi.y, view.height * kMaxOvershoot);
    }
    applyOffset(next);
    return true;
}

void ScrollView::endTrack(Touch* touch) {
    if (!touch || touch->getID() != touchId_) return;
    const bool wasScrolling = scrolling_;
    touchId_ = -1;
    dragging_ = false;
    scrolling_ = false;
    if (wasScrolling) {
        Vec2 v = velocity_;
        if (dragAccum_ != Vec2()) {
            // Moved since the last frame: that movement is this frame's speed.
            double interval = Director::getInstance()->getAnimationInterval();
            v = dragAccum_ / static_cast<float>(interval > 0 ? interval : kFrameSeconds);
        }
        dragAccum_ = Vec2();
        float speed = v.length();
        if (speed > kMaxSpeed) v = v * (kMaxSpeed / speed);
        velocity_ = restrict(v);
        if (velocity_.length() >= kMinSpeed) {
            gliding_ = true;
            return;
        }
        velocity_ = Vec2();
    }
    relocate(true);
}

void ScrollView::cancelTrack(Touch* touch) {
    if (!touch || touch->getID() != touchId_) return;
    touchId_ = -1;
    dragging_ = false;
    scrolling_ = false;
    dragAccum_ = Vec2();
    velocity_ = Vec2();
    relocate(true);
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!touch || !touchEnabled_ || !isRunning() || !isShown()) return false;
    const Vec2 world = touch->getLocation();
    if (!Rect(Vec2(), getViewSize()).containsPoint(convertToNodeSpace(world))) return false;
    if (!TouchInterceptor::allAboveAllow(this, world)) return false;
    return beginTrack(touch);
}

void ScrollView::onTouchMoved(Touch* touch) { moveTrack(touch); }
void ScrollView::onTouchEnded(Touch* touch) { endTrack(touch); }
void ScrollView::onTouchCancelled(Touch* touch) { cancelTrack(touch); }

void ScrollView::descendantTouchBegan(Touch* touch) { beginTrack(touch); }
bool ScrollView::descendantTouchMoved(Touch* touch) { return moveTrack(touch); }
void ScrollView::descendantTouchEnded(Touch* touch) { endTrack(touch); }
void ScrollView::descendantTouchCancelled(Touch* touch) { cancelTrack(touch); }

}  // namespace pel
