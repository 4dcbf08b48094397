// A clipped window onto a larger container that the finger drags.
//
// The view is placed by its lower-left corner; its own content size is the
// view size. Children added to the view go into the container, whose
// position is the content offset (the container's lower-left corner in the
// view's space). The offset's allowed range is [minContainerOffset,
// maxContainerOffset] = [view size - container size (scaled), (0, 0)], each
// axis capped at 0 when the container is smaller than the view.
//
// Touches: the view is a targeted handler at TouchDispatcher::kMenuPriority,
// registered before the menus inside it (so they are asked first). Touches
// outside the view's rectangle are not its business. A touch that a menu
// inside the view claimed is forwarded to the view (TouchInterceptor); when
// the finger travels more than kScrollThreshold points along a direction the
// view scrolls in, the view takes the touch and the menu item under the
// finger is not fired. On release the container keeps its speed and slows
// down; a bounceable view lets the container run past its ends under the
// finger and springs back into range.
#pragma once

#include <functional>

#include "pel/base/RefPtr.h"
#include "pel/input/Touch.h"
#include "pel/scene/Node.h"
#include "pel/ui/TouchInterceptor.h"

namespace pel {

enum class ScrollDirection { Horizontal, Vertical, Both };

class ScrollView : public Node, public TouchDelegate, public TouchInterceptor {
public:
    static constexpr float kScrollThreshold = 7;     // points before a drag scrolls
    static constexpr float kAnimationTime = 0.15f;   // animated offset changes, seconds
    static constexpr float kDecelerationPerFrame = 0.95f;  // speed kept per frame (kFrameSeconds)
    static constexpr float kMinSpeed = 12;           // points per second; slower stops
    static constexpr float kMaxSpeed = 6000;         // fling speed cap, points per second

    static ScrollView* create();
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return Node::getContentSize(); }

    // The container: created empty when none is given.
    void setContainer(Node* container);
    Node* getContainer() const { return container_.get(); }

    // The scrolled content's size is the container's size. (The view node's
    // own size, seen through Node, is the view size.)
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    void setDirection(ScrollDirection d) { direction_ = d; }
    ScrollDirection getDirection() const { return direction_; }
    void setBounceable(bool b) { bounceable_ = b; }
    bool isBounceable() const { return bounceable_; }
    // Clipping of the drawing to the view rectangle (on by default).
    void setClippingToBounds(bool c) { clipping_ = c; }
    bool isClippingToBounds() const { return clipping_; }
    void setTouchEnabled(bool e);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Whether touches the view claims itself stop there (default true).
    // Read when the view enters the stage (registering again would put the
    // view ahead of its own menus).
    void setSwallowsTouches(bool s) { swallows_ = s; }
    // Kept for callers of table-style views; the offset range needs no update.
    void updateInset() {}

    // Moves the container. Not animated: at once (clamped into range unless
    // the view bounces). Animated: over kAnimationTime, then held there.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    // True when the node's bounding box, taken to the view's space, meets
    // the view rectangle (edges touching count). The node may sit anywhere
    // below the container.
    bool isNodeVisible(const Node* node) const;
    // The view rectangle in world points (axis-aligned bounds).
    Rect getViewRectInWorld() const;

    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return scrolling_; }
    // Dragging, gliding or springing back.
    bool isScrolling() const { return dragging_ || gliding_ || animating_; }
    // Called whenever the offset changes.
    void setScrollHandler(std::function<void(ScrollView*)> fn) { onScroll_ = std::move(fn); }

    // Children go into the container.
    void addChild(Node* child) override { addChild(child, child ? child->getZOrder() : 0); }
    void addChild(Node* child, int zOrder) override { addChild(child, zOrder, child ? child->getTag() : -1); }
    void addChild(Node* child, int zOrder, int tag) override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    // Targeted handler (touches that begin on no menu item).
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    // Touches claimed by menus inside the view.
    bool allowsDescendantTouchAt(const Vec2& world) const override;
    void descendantTouchBegan(Touch* touch) override;
    bool descendantTouchMoved(Touch* touch) override;
    void descendantTouchEnded(Touch* touch) override;
    void descendantTouchCancelled(Touch* touch) override;

protected:
    ScrollView() = default;

    bool isShown() const;
    bool beginTrack(Touch* touch);
    bool moveTrack(Touch* touch);  // true once scrolling
    void endTrack(Touch* touch);
    void cancelTrack(Touch* touch);
    Vec2 restrict(const Vec2& v) const;  // drops the axes the view does not scroll
    Vec2 clampOffset(const Vec2& offset) const;
    bool isOutOfRange(const Vec2& offset) const;
    void applyOffset(const Vec2& offset);
    void relocate(bool animated);

    RefPtr<Node> container_;
    ScrollDirection direction_ = ScrollDirection::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool touchEnabled_ = true;
    bool swallows_ = true;
    bool registered_ = false;

    // Touch tracking (one finger).
    int touchId_ = -1;
    bool dragging_ = false;   // a finger is down on the view
    bool scrolling_ = false;  // it moved past the threshold
    Vec2 startLocal_;         // where the finger came down (view space)
    Vec2 lastLocal_;          // last finger point in the view's space
    Vec2 dragAccum_;          // movement since the last frame (view space)
    Vec2 velocity_;           // view points per second

    // Gliding after release.
    bool gliding_ = false;

    // Animated offset change.
    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    float animTime_ = 0, animDuration_ = 0;

    std::function<void(ScrollView*)> onScroll_;
};

}  // namespace pel
