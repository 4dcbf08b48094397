// The scene graph node.
//
// A node has a position in its parent's space, an anchor point (fraction of
// its content size), scale, rotation (degrees, clockwise), opacity and tint
// (both for this node only: they do not pass to children), visibility (hides
// the children too), a z-order (ties keep arrival order) and a tag.
//
// Lifecycle: onEnter runs parent first, onExit children first. A node that
// leaves the stage pauses its scheduled callbacks and actions; cleanup()
// (removeChild with cleanup, the default) stops them for good.
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pel/base/Geometry.h"
#include "pel/base/Ref.h"
#include "pel/base/RefPtr.h"

namespace pel {

class Action;
class Renderer;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // Nodes of a size are kept side by side in shared blocks (plain heap
    // blocks under AddressSanitizer), so the frame's walks read them in order.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    // --- geometry -----------------------------------------------------------
    void setPosition(const Vec2& p) { position_ = p; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchor_; }
    // anchor times content size, worked out when either is set.
    const Vec2& getAnchorPointInPoints() const { return anchorPoints_; }

    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return size_; }

    // When true the position names the lower-left corner instead of the
    // anchor (layers and scenes default to true).
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }  // x scale; use both getters when they differ
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    // --- appearance (not inherited by children) -------------------------------
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // --- tree ----------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    int getZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& n);
    const std::string& getName() const;
    // Depth-first search by name (for tests and tools).
    Node* findByName(const std::string& name);

    // --- lifecycle --------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions ------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag);
    unsigned numberOfRunningActions() const;

    // --- scheduling (paused while the node is off stage) ----------------------------
    void scheduleUpdate();                     // calls update(dt) every frame
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    void schedule(SEL_Schedule selector, float interval = 0);
    void scheduleOnce(SEL_Schedule selector, float delay);
    void unschedule(SEL_Schedule selector);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- transforms -------------------------------------------------------------------
    // Inline: every visit builds one per node.
    AffineTransform nodeToParentTransform() const {
        const Vec2 ap(anchorPoints_.x, anchorPoints_.y);
        float x = position_.x, y = position_.y;
        if (ignoreAnchor_) {
            x += ap.x;
            y += ap.y;
        }
        // T(x, y) * R(clockwise) * S * T(-anchor)
        float c = 1, s = 0;
        if (rotation_ != 0) {
            const float r = -rotation_ * (3.14159265358979323846f / 180.0f);
            c = std::cos(r);
            s = std::sin(r);
        }
        AffineTransform t;
        t.a = c * scaleX_;
        t.b = s * scaleX_;
        t.c = -s * scaleY_;
        t.d = c * scaleY_;
        t.tx = x - (t.a * ap.x + t.c * ap.y);
        t.ty = y - (t.b * ap.x + t.d * ap.y);
        return t;
    }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // Like convertToNodeSpace but relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    // The node's rectangle (0,0,content size) mapped into the parent's space.
    Rect getBoundingBox() const;

    // --- drawing ------------------------------------------------------------------------
    // Draws this node and its children: children with z < 0 first, then the
    // node itself, then the rest, in z / arrival order.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // Sorts children by (z, arrival) when the order changed.
    void sortChildrenIfNeeded() {
        if (reorderDirty_) sortChildren();
    }

protected:
    Node();
    void sortChildren();
    // parentToWorld.concat(nodeToParentTransform()), as visit builds it.
    AffineTransform nodeToWorldFrom(const AffineTransform& parentToWorld) const;
    // The children with z < 0, this node, then the rest.
    void visitChildren(Renderer& renderer, const AffineTransform& nodeToWorld);
    // The children with z < 0; the index of the first other one.
    size_t visitBehind(Renderer& renderer, const AffineTransform& nodeToWorld);
    // Hook for subclasses that must react to a size change (e.g. labels).
    virtual void onContentSizeChanged() {}
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);

    // What the actions and the visit read every frame comes first, so that
    // a node costs them as few cache lines as it can.
    Vec2 position_;

private:
    // Kept by setAnchorPoint() and setContentSize(): anchor_ times size_.
    Vec2 anchorPoints_;
    Size size_;

protected:
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool reorderDirty_ = false;
    uint8_t opacity_ = 255;
    std::vector<RefPtr<Node>> children_;
    int zOrder_ = 0;
    Color3B color_ = Color3B::WHITE;
    bool running_ = false;
    int tag_ = -1;
    unsigned arrival_ = 0;
    Node* parent_ = nullptr;
    // Apart from the node: few nodes have a name and no frame reads it.
    std::unique_ptr<std::string> name_;

private:
    Vec2 anchor_;
};

inline AffineTransform Node::nodeToWorldFrom(const AffineTransform& p) const {
    if (rotation_ != 0) return p.concat(nodeToParentTransform());
    // Not rotated: the node-to-parent transform only scales and moves, so
    // the product skips the terms that are zero (the same values otherwise).
    // The anchor in points is read float by float, straight into registers.
    const Vec2 ap(anchorPoints_.x, anchorPoints_.y);
    float x = position_.x, y = position_.y;
    if (ignoreAnchor_) {
        x += ap.x;
        y += ap.y;
    }
    const float tx = x - scaleX_ * ap.x, ty = y - scaleY_ * ap.y;
    AffineTransform w;
    w.a = p.a * scaleX_;
    w.b = p.b * scaleX_;
    w.c = p.c * scaleY_;
    w.d = p.d * scaleY_;
    w.tx = p.a * tx + p.c * ty + p.tx;
    w.ty = p.b * tx + p.d * ty + p.ty;
    return w;
}

}  // namespace pel
