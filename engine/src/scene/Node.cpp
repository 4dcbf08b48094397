#include "pel/scene/Node.h"

#include <algorithm>

#include "pel/actions/Action.h"
#include "pel/actions/ActionManager.h"
#include "pel/base/Log.h"
#include "pel/scene/Director.h"
#include "pel/scene/Scheduler.h"
#include "scene/NodeStore.h"

namespace pel {

namespace {
unsigned g_arrival = 0;

// The visit asks for the children this many places ahead: they lie apart
// on the heap, and waiting for each in turn is much of a large scene's walk.
constexpr size_t kPrefetchAhead = 8;

// A hint to the cache: the first two lines of a node, which hold what the
// visit reads (nothing where the compiler has no such builtin).
inline void prefetchNode(const Node* n) {
#if defined(__GNUC__)
    const char* p = reinterpret_cast<const char*>(n);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
#else
    (void)n;
#endif
}

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }
}  // namespace

void* Node::operator new(std::size_t size) { return nodestore::allocate(size); }
void Node::operator delete(void* p, std::size_t size) { nodestore::release(p, size); }

Node::Node() = default;

void Node::setName(const std::string& n) {
    if (name_) *name_ = n;
    else if (!n.empty()) name_ = std::make_unique<std::string>(n);
}

const std::string& Node::getName() const {
    static const std::string kUnnamed;
    return name_ ? *name_ : kUnnamed;
}

Node::~Node() {
    // Children outlive nothing: they lose their parent pointer first.
    for (auto& c : children_) c->parent_ = nullptr;
}

Node* Node::create() {
    auto* n = new Node();
    n->init();
    n->autorelease();
    return n;
}

bool Node::init() { return true; }

void Node::setAnchorPoint(const Vec2& a) {
    anchor_ = a;
    anchorPoints_ = Vec2(anchor_.x * size_.width, anchor_.y * size_.height);
}
void Node::setContentSize(const Size& s) {
    if (s == size_) return;
    size_ = s;
    anchorPoints_ = Vec2(anchor_.x * size_.width, anchor_.y * size_.height);
    onContentSizeChanged();
}
void Node::ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }

// ---------------------------------------------------------------- tree

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: child already has a parent; ignored");
        return;
    }
    child->tag_ = tag;
    insertChild(child, zOrder);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->zOrder_ = z;
    child->arrival_ = ++g_arrival;
    child->parent_ = this;
    children_.emplace_back(child);
    reorderDirty_ = true;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    child->arrival_ = ++g_arrival;
    reorderDirty_ = true;
}

void Node::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->arrival_ < b->arrival_;
    });
    reorderDirty_ = false;
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::findByName(const std::string& name) {
    if (getName() == name) return this;
    for (auto& c : children_)
        if (Node* f = c->findByName(name)) return f;
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::detachChild(size_t index, bool cleanup) {
    RefPtr<Node> child = children_[index];  // keep it alive through exit
    if (running_ && child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have changed the list; find the child again.
    auto it = std::find_if(children_.begin(), children_.end(), [&](const RefPtr<Node>& c) { return c.get() == child.get(); });
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<RefPtr<Node>> old;
    old.swap(children_);
    for (auto& c : old) {
        if (running_ && c->running_) c->onExit();
        if (cleanup) c->cleanup();
        c->parent_ = nullptr;
    }
}

// ---------------------------------------------------------------- lifecycle

void Node::onEnter() {
    running_ = true;
    resumeSchedulerAndActions();
    // Snapshot: a child's onEnter may add or remove siblings.
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this && c->running_) c->onExit();
    pauseSchedulerAndActions();
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& c : snapshot) c->cleanup();
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    actionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) { return actionManager()->getActionByTag(tag, this); }
unsigned Node::numberOfRunningActions() const { return actionManager()->numberOfRunningActionsInTarget(this); }

// ---------------------------------------------------------------- scheduling

void Node::scheduleUpdate() {
    scheduler()->scheduleUpdate(this, !running_, [this](float dt) { update(dt); });
}
void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::schedule(SEL_Schedule selector, float interval) {
    scheduler()->schedule(this, selector, interval, Scheduler::kRepeatForever, 0, !running_);
}
void Node::scheduleOnce(SEL_Schedule selector, float delay) {
    scheduler()->schedule(this, selector, 0, 0, delay, !running_);
}
void Node::unschedule(SEL_Schedule selector) { scheduler()->unschedule(this, selector); }
void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    scheduler()->schedule(this, std::move(fn), key, 0, 0, delay, !running_);
}
void Node::unschedule(const std::string& key) { scheduler()->unschedule(this, key); }
void Node::unscheduleAllSelectors() { scheduler()->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}
void Node::resumeSchedulerAndActions() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// ---------------------------------------------------------------- transforms

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return worldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(const Vec2& local) const { return nodeToWorldTransform().apply(local); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, size_.width, size_.height));
}

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    const AffineTransform world = nodeToWorldFrom(parentToWorld);
    if (children_.empty()) {
        // Most nodes are leaves: no child loops to set up.
        draw(renderer, world);
        return;
    }
    visitChildren(renderer, world);
}

size_t Node::visitBehind(Renderer& renderer, const AffineTransform& world) {
    size_t i = 0;
    for (; i < children_.size(); ++i) {
        Node* child = children_[i].get();
        if (child->zOrder_ >= 0) break;
        if (i + kPrefetchAhead < children_.size()) prefetchNode(children_[i + kPrefetchAhead].get());
        child->visit(renderer, world);
    }
    return i;
}

void Node::visitChildren(Renderer& renderer, const AffineTransform& world) {
    sortChildrenIfNeeded();
    // The children with z < 0 (out of this loop: most nodes have none), this
    // node, then the rest. Each step reads the list again: a visit or a draw
    // may change it.
    size_t i = children_.empty() || children_[0]->zOrder_ >= 0 ? 0 : visitBehind(renderer, world);
    draw(renderer, world);
    for (;; ++i) {
        // The child's place and the list's end, as pointers: one comparison
        // each for the end and for the child to ask for ahead.
        const RefPtr<Node>* const at = children_.data() + i;
        const RefPtr<Node>* const end = children_.data() + children_.size();
        if (at >= end) break;
        if (end - at > static_cast<std::ptrdiff_t>(kPrefetchAhead)) prefetchNode(at[kPrefetchAhead].get());
        (*at)->visit(renderer, world);
    }
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace pel
