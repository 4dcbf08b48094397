#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "CoreFixtures.h"
#include "LiveObjects.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/scene/Sprite.h"
#include "pel/ui/MenuItem.h"

using namespace pel;
using coretest::Probe;

namespace {

struct BoxCase {
    const char* what;
    Vec2 anchor;
    bool ignoreAnchor;
    float scaleX, scaleY, rotation;
    Rect expected;  // bounding box in the parent, node at (100, 200), size 40x20
};

TEST(NodeTransform, BoundingBoxInParentSpace) {
    const BoxCase cases[] = {
        {"plain node, anchor at origin", {0, 0}, false, 1, 1, 0, Rect(100, 200, 40, 20)},
        {"centred anchor", {0.5f, 0.5f}, false, 1, 1, 0, Rect(80, 190, 40, 20)},
        {"anchor ignored: position is the lower-left corner", {0.5f, 0.5f}, true, 1, 1, 0, Rect(100, 200, 40, 20)},
        {"scaled about the anchor", {0.5f, 0.5f}, false, 2, 0.5f, 0, Rect(60, 195, 80, 10)},
        {"rotated 90 degrees clockwise about the centre", {0.5f, 0.5f}, false, 1, 1, 90, Rect(90, 180, 20, 40)},
        {"ignored anchor still scales about the centre", {0.5f, 0.5f}, true, 0, 0, 0, Rect(120, 210, 0, 0)},
    };
    testkit::Harness h;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::create();
        n->setContentSize(Size(40, 20));
        n->setAnchorPoint(c.anchor);
        n->ignoreAnchorPointForPosition(c.ignoreAnchor);
        n->setPosition(100, 200);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setRotation(c.rotation);
        Rect b = n->getBoundingBox();
        EXPECT_NEAR(b.origin.x, c.expected.origin.x, 1e-3);
        EXPECT_NEAR(b.origin.y, c.expected.origin.y, 1e-3);
        EXPECT_NEAR(b.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(b.size.height, c.expected.size.height, 1e-3);
    }
}

TEST(NodeTransform, WorldConversionThroughAParentChain) {
    testkit::Harness h;
    Node* root = Node::create();
    root->setPosition(50, 60);
    root->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    child->setRotation(30);
    root->addChild(child);

    Vec2 world = child->convertToWorldSpace(Vec2(5, 5));  // the anchor point
    EXPECT_NEAR(world.x, 70, 1e-3);
    EXPECT_NEAR(world.y, 80, 1e-3);
    Vec2 back = child->convertToNodeSpace(Vec2(73.3f, 91.7f));
    Vec2 again = child->convertToWorldSpace(back);
    EXPECT_NEAR(again.x, 73.3f, 1e-3);
    EXPECT_NEAR(again.y, 91.7f, 1e-3);
}

// The anchor in points is the anchor times the content size whichever of
// the two was set last, also for the kinds of node that start centred, and
// the visit places the node by it.
TEST(NodeTransform, TheAnchorInPointsFollowsTheAnchorAndTheSize) {
    struct AnchorCase {
        const char* what;
        std::function<Node*()> make;
        bool sizeFirst;
        Vec2 anchor;  // (-1, -1): the kind's own
        Size size;
    };
    auto node = [] { return Node::create(); };
    auto sprite = [] { return static_cast<Node*>(Sprite::create()); };
    auto item = [] { return static_cast<Node*>(MenuItem::create()); };
    const AnchorCase cases[] = {
        {"node, size then anchor", node, true, {0.25f, 0.75f}, Size(40, 20)},
        {"node, anchor then size", node, false, {0.25f, 0.75f}, Size(40, 20)},
        {"node, anchor then no size", node, false, {0.5f, 0.5f}, Size(0, 0)},
        {"node, its own anchor", node, true, {-1, -1}, Size(13, 7)},
        {"sprite, its own anchor", sprite, true, {-1, -1}, Size(30, 18)},
        {"sprite, anchor then size", sprite, false, {1, 0}, Size(30, 18)},
        {"menu item, its own anchor", item, true, {-1, -1}, Size(64, 32)},
        {"menu item, size then anchor", item, true, {0.1f, 0.9f}, Size(64, 32)},
    };
    testkit::Harness h;
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = c.make();
        const bool own = c.anchor.x < 0;
        n->setContentSize(Size(5, 5));  // a size before, changed below
        if (c.sizeFirst) n->setContentSize(c.size);
        if (!own) n->setAnchorPoint(c.anchor);
        if (!c.sizeFirst) n->setContentSize(c.size);
        const Vec2 a = n->getAnchorPoint();
        const Vec2 want(a.x * c.size.width, a.y * c.size.height);
        EXPECT_EQ(n->getAnchorPointInPoints(), want);
        n->setPosition(100, 50);
        const AffineTransform t = n->nodeToParentTransform();
        EXPECT_EQ(t.apply(want), Vec2(100, 50));
    }
}

// Keeps the transform the visit hands to draw.
class WorldProbe : public Node {
public:
    static WorldProbe* make() {
        auto* p = new WorldProbe();
        p->init();
        p->autorelease();
        return p;
    }
    void draw(Renderer&, const AffineTransform& world) override {
        drawn = world;
        ++draws;
    }
    AffineTransform drawn;
    int draws = 0;
};

struct PoseCase {
    const char* what;
    Vec2 anchor;
    bool ignoreAnchor;
    float scaleX, scaleY, rotation;
};

TEST(NodeTransform, TheVisitDrawsEachNodeWithItsWorldTransform) {
    // Under a moved, scaled and turned parent (and under a plain one), every
    // pose of the child is drawn where nodeToWorldTransform puts it.
    const PoseCase poses[] = {
        {"plain", {0, 0}, false, 1, 1, 0},
        {"centred anchor, scaled unevenly", {0.5f, 0.5f}, false, 2, 0.5f, 0},
        {"mirrored", {0.25f, 0.75f}, false, -1, 1.5f, 0},
        {"anchor ignored", {0.5f, 0.5f}, true, 3, 3, 0},
        {"scaled to nothing", {0.5f, 0.5f}, false, 0, 0, 0},
        {"turned", {0.5f, 0.5f}, false, 1.25f, 0.8f, 33},
        {"turned, anchor ignored", {1, 0}, true, 1, 1, -90},
    };
    testkit::Harness h;
    for (bool turnedParent : {false, true}) {
        for (const PoseCase& c : poses) {
            SCOPED_TRACE(std::string(c.what) + (turnedParent ? ", turned parent" : ", plain parent"));
            RefPtr<Node> parent = Node::create();
            parent->setContentSize(Size(300, 200));
            if (turnedParent) {
                parent->setAnchorPoint(Vec2(0.5f, 0.5f));
                parent->setPosition(400, 300);
                parent->setScale(1.5f, 0.75f);
                parent->setRotation(20);
            }
            WorldProbe* child = WorldProbe::make();
            child->setContentSize(Size(40, 20));
            child->setAnchorPoint(c.anchor);
            child->ignoreAnchorPointForPosition(c.ignoreAnchor);
            child->setPosition(30, -12);
            child->setScale(c.scaleX, c.scaleY);
            child->setRotation(c.rotation);
            parent->addChild(child);

            coretest::RecordingRenderer r;
            parent->visit(r, AffineTransform::identity());
            ASSERT_EQ(child->draws, 1);
            const AffineTransform want = child->nodeToWorldTransform();
            const AffineTransform& got = child->drawn;
            EXPECT_NEAR(got.a, want.a, 1e-4);
            EXPECT_NEAR(got.b, want.b, 1e-4);
            EXPECT_NEAR(got.c, want.c, 1e-4);
            EXPECT_NEAR(got.d, want.d, 1e-4);
            EXPECT_NEAR(got.tx, want.tx, 1e-3);
            EXPECT_NEAR(got.ty, want.ty, 1e-3);
        }
    }
}

TEST(NodeTree, EnterIsParentFirstAndExitIsChildrenFirst) {
    std::vector<std::string> ev;  // outlives the harness: nodes log into it on teardown
    testkit::Harness h;
    Scene* scene = Scene::create();
    Probe* a = Probe::make("a", &ev);
    Probe* b = Probe::make("b", &ev);
    a->addChild(b);
    scene->addChild(a);
    h.director()->runWithScene(scene);
    h.step();
    a->removeFromParent();
    std::vector<std::string> lifecycle;
    for (auto& e : ev)
        if (e.rfind("draw", 0) != 0) lifecycle.push_back(e);
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"enter a", "enter b", "exit b", "exit a"}));
}

TEST(NodeTree, DrawOrderFollowsZThenArrivalAndVisibilityHidesChildren) {
    std::vector<std::string> ev;
    coretest::RecordingRenderer r;
    Node* root = Node::create();
    root->addChild(Probe::make("z1-first", &ev), 1);
    root->addChild(Probe::make("z-1", &ev), -1);
    root->addChild(Probe::make("z1-second", &ev), 1);
    root->addChild(Probe::make("z0", &ev), 0);
    Probe* hidden = Probe::make("hidden", &ev);
    hidden->addChild(Probe::make("under-hidden", &ev));
    hidden->setVisible(false);
    root->addChild(hidden, 5);
    root->visit(r, AffineTransform::identity());
    EXPECT_EQ(ev, (std::vector<std::string>{"draw z-1", "draw z0", "draw z1-first", "draw z1-second"}));

    // Re-ordering makes the node the newest arrival among its equals.
    ev.clear();
    root->reorderChild(root->getChildren()[2].get(), 1);  // z1-first again
    root->visit(r, AffineTransform::identity());
    EXPECT_EQ(ev, (std::vector<std::string>{"draw z-1", "draw z0", "draw z1-second", "draw z1-first"}));
}

// Draws by name and runs a hook when drawn.
class DrawHook : public Node {
public:
    static DrawHook* make(const std::string& name, std::vector<std::string>* events) {
        auto* p = new DrawHook();
        p->init();
        p->setName(name);
        p->events_ = events;
        p->autorelease();
        return p;
    }
    void draw(Renderer&, const AffineTransform&) override {
        events_->push_back(getName());
        if (hook) hook();
    }
    std::function<void()> hook;

private:
    std::vector<std::string>* events_ = nullptr;
};

// A draw that changes its parent's children: the walk goes on from the
// next place in the list as it is then (with more children than the walk
// asks for ahead).
TEST(NodeTree, ADrawThatChangesItsSiblingsLeavesTheWalkInStep) {
    struct ChangeCase {
        const char* what;
        int drawer;   // the child whose draw makes the change
        int removed;  // the child it removes, or -1 to add one at the end
        std::vector<std::string> drawn;
    };
    auto all = [](std::vector<std::string> extra, int skip) {
        std::vector<std::string> v;
        for (int i = 0; i < 12; ++i)
            if (i != skip) v.push_back("c" + std::to_string(i));
        v.insert(v.end(), extra.begin(), extra.end());
        return v;
    };
    const ChangeCase cases[] = {
        {"removes the next", 2, 3, all({}, 3)},
        {"removes one far ahead", 0, 10, all({}, 10)},
        // The rest move back a place: the one after the drawer waits for the next frame.
        {"removes an earlier one", 5, 1, all({}, 6)},
        {"the last removes the first", 11, 0, all({}, -1)},
        {"adds one at the end", 10, -1, all({"added"}, -1)},
    };
    testkit::Harness h;
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> ev;
        RefPtr<Node> parent = Node::create();
        std::vector<DrawHook*> kids;
        for (int i = 0; i < 12; ++i) {
            kids.push_back(DrawHook::make("c" + std::to_string(i), &ev));
            parent->addChild(kids.back());
        }
        Node* p = parent.get();
        if (c.removed >= 0) {
            Node* gone = kids[size_t(c.removed)];
            kids[size_t(c.drawer)]->hook = [p, gone] { p->removeChild(gone); };
        } else {
            kids[size_t(c.drawer)]->hook = [p, &ev] { p->addChild(DrawHook::make("added", &ev)); };
        }
        coretest::RecordingRenderer r;
        parent->visit(r, AffineTransform::identity());
        EXPECT_EQ(ev, c.drawn);
    }
}

TEST(NodeTree, ANodeDrawsAfterItsNegativeChildrenAndBeforeTheOthers) {
    struct OrderCase {
        std::vector<int> z;  // the children's z, added in this order as c0, c1, ...
        std::vector<std::string> drawn;
    };
    const OrderCase cases[] = {
        {{}, {"draw p"}},
        {{-2, -1}, {"draw c0", "draw c1", "draw p"}},
        {{0, 3}, {"draw p", "draw c0", "draw c1"}},
        {{2, -1, 0, -3}, {"draw c3", "draw c1", "draw p", "draw c2", "draw c0"}},
    };
    for (const OrderCase& c : cases) {
        std::vector<std::string> ev;
        RefPtr<Node> parent = Probe::make("p", &ev);
        for (size_t i = 0; i < c.z.size(); ++i) parent->addChild(Probe::make("c" + std::to_string(i), &ev), c.z[i]);
        coretest::RecordingRenderer r;
        parent->visit(r, AffineTransform::identity());
        EXPECT_EQ(ev, c.drawn) << c.z.size() << " children";
    }
}

TEST(NodeTree, BadInputIsHarmless) {
    testkit::Harness h;
    logcapture::setEcho(false);
    logcapture::clear();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(nullptr);
    parent->addChild(parent);
    parent->addChild(child);
    Node* other = Node::create();
    other->addChild(child);  // already has a parent
    EXPECT_EQ(child->getParent(), parent);
    child->removeFromParent();
    child->removeFromParent();  // twice
    parent->removeChild(child);
    parent->removeChild(nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(child->runAction(nullptr), nullptr);
    EXPECT_GE(logcapture::count("Node::addChild"), 3u);
    logcapture::setEcho(true);
}

TEST(NodeLifetime, EverythingIsFreedAfterAScene) {
    testsupport::LiveObjects live;
    {
        testkit::Harness h;
        Scene* scene = Scene::create();
        for (int i = 0; i < 20; ++i) {
            Node* n = Node::create();
            n->runAction(coretest::SlideX::make(10, 100));
            scene->addChild(n);
        }
        h.director()->runWithScene(scene);
        h.step(3);
        h.director()->replaceScene(Scene::create());
        h.step(2);
    }
    EXPECT_EQ(live.added(), 0);
}

}  // namespace
