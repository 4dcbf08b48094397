// Scroll views: dragging, gliding and springing back, visibility, clipping,
// and the menus inside them.
#include <algorithm>
#include <cmath>

#include "UiFixtures.h"
#include "pel/render/NullRenderer.h"
#include "pel/ui/ScrollView.h"

namespace uitest {
namespace {

// A 300 x 100 horizontal view with its lower-left corner at (100, 200); the
// content is 900 x 100 and holds a menu of nine 80 x 80 items, item i centred
// at (50 + 100 i, 50) in the container. With offset 0, item i is centred at
// world (150 + 100 i, 250).
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view = ScrollView::create(Size(300, 100));
        view->setDirection(ScrollDirection::Horizontal);
        view->setBounceable(true);
        view->setContentSize(Size(900, 100));
        view->setPosition(Vec2(100, 200));
        grid = Menu::create();
        for (int i = 0; i < 9; ++i) {
            MenuItemSprite* it = item(80, 80, Vec2(50.0f + 100.0f * static_cast<float>(i), 50), "cell" + std::to_string(i));
            items.push_back(it);
            grid->addChild(it);
        }
        view->addChild(grid, 10);
        layer->addChild(view);
    }
    void TearDown() override {
        items.clear();
        grid = nullptr;
        view = nullptr;
        UiTest::TearDown();
    }

    // Moves the finger in `steps` frames and holds it still for a while, so
    // the release carries no speed.
    void dragAndHold(Vec2 from, Vec2 to, int steps = 8) {
        h->touchDown(from);
        h->step();
        for (int i = 1; i <= steps; ++i) {
            h->touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            h->step();
        }
        h->step(3);
        h->touchUp(to);
        h->step();
    }

    bool inRange(Vec2 o) const {
        Vec2 lo = view->minContainerOffset(), hi = view->maxContainerOffset();
        return o.x >= lo.x && o.x <= hi.x && o.y >= lo.y && o.y <= hi.y;
    }

    RefPtr<ScrollView> view;
    RefPtr<Menu> grid;
    std::vector<RefPtr<MenuItemSprite>> items;
};

TEST_F(ScrollTest, ChildrenGoIntoTheContainerAndContentSizeIsItsSize) {
    EXPECT_EQ(grid->getParent(), view->getContainer());
    EXPECT_EQ(view->getContentSize(), Size(900, 100));
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(900, 100));
    EXPECT_EQ(view->getViewSize(), Size(300, 100));
    EXPECT_EQ(view->getBoundingBox(), Rect(100, 200, 300, 100)) << "placed by its lower-left corner";
    EXPECT_EQ(view->minContainerOffset(), Vec2(-600, 0));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
}

TEST_F(ScrollTest, TapOnAnItemInsideTheViewFires) {
    h->tap(Vec2(350, 250));
    ASSERT_EQ(clicks->count(), 1u);
    EXPECT_EQ(clicks->senders[0], items[2].get());
    EXPECT_EQ(view->getContentOffset(), Vec2());
}

TEST_F(ScrollTest, DragThatStartsOnAnItemScrollsInsteadOfFiring) {
    h->touchDown(Vec2(350, 250));
    h->step();
    EXPECT_TRUE(items[2]->isSelected());
    for (int i = 1; i <= 10; ++i) {
        h->touchMove(Vec2(350.0f - 10.0f * static_cast<float>(i), 250));
        h->step();
    }
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -100) << "the content follows the finger";
    EXPECT_FALSE(items[2]->isSelected());
    EXPECT_TRUE(view->isTouchMoved());
    h->touchUp(Vec2(250, 250));  // lifts over item 2's new place... and item 1's old one
    h->step();
    EXPECT_EQ(clicks->count(), 0u);
    EXPECT_EQ(layer->began, 0u);
}

TEST_F(ScrollTest, WobbleBelowTheThresholdStillFires) {
    h->touchDown(Vec2(350, 250));
    h->touchMove(Vec2(356, 254));
    h->step();
    h->touchUp(Vec2(356, 254));
    EXPECT_EQ(view->getContentOffset(), Vec2());
    ASSERT_EQ(clicks->count(), 1u);
    EXPECT_EQ(clicks->senders[0], items[2].get());
}

TEST_F(ScrollTest, DragOnEmptyPartOfTheViewScrollsAndIsSwallowed) {
    dragAndHold(Vec2(300, 205), Vec2(240, 205));  // below the items (they span y 210..290)
    EXPECT_EQ(view->getContentOffset(), Vec2(-60, 0));
    EXPECT_EQ(layer->began, 0u);
    EXPECT_EQ(clicks->count(), 0u);
}

TEST_F(ScrollTest, TouchesOutsideTheViewAreNotItsBusiness) {
    dragAndHold(Vec2(450, 250), Vec2(200, 250));
    EXPECT_EQ(view->getContentOffset(), Vec2());
    EXPECT_EQ(layer->began, 1u);
    // Item 4 sits at world x 550, outside the view: clipped, so not touchable.
    h->tap(Vec2(550, 250));
    EXPECT_EQ(clicks->count(), 0u);
    EXPECT_EQ(layer->began, 2u);
    // Scrolled into the view it is.
    view->setContentOffset(Vec2(-300, 0));
    h->tap(Vec2(250, 250));
    ASSERT_EQ(clicks->count(), 1u);
    EXPECT_EQ(clicks->senders[0], items[4].get());
}

TEST_F(ScrollTest, HorizontalViewIgnoresVerticalDrags) {
    // Straight up over item 0: no scroll, and the item still fires.
    dragAndHold(Vec2(150, 215), Vec2(150, 285));
    EXPECT_EQ(view->getContentOffset(), Vec2());
    EXPECT_EQ(clicks->count(), 1u);
    // Diagonal: only the horizontal part moves the content.
    dragAndHold(Vec2(350, 215), Vec2(310, 285));
    EXPECT_EQ(view->getContentOffset(), Vec2(-40, 0));
    EXPECT_EQ(clicks->count(), 1u);
}

struct DirectionCase {
    const char* name;
    ScrollDirection direction;
    Vec2 moved;
};
inline void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }

class ScrollDirectionTest : public ScrollTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(ScrollDirectionTest, ContentMovesOnlyAlongTheViewsDirection) {
    const DirectionCase& c = GetParam();
    view->setDirection(c.direction);
    view->setContentSize(Size(900, 400));  // room both ways: min (-600, -300)
    view->setContentOffset(Vec2(-300, -150));
    dragAndHold(Vec2(200, 260), Vec2(160, 230));
    EXPECT_EQ(view->getContentOffset(), Vec2(-300, -150) + c.moved);
}

INSTANTIATE_TEST_SUITE_P(Directions, ScrollDirectionTest,
                         ::testing::Values(DirectionCase{"Horizontal", ScrollDirection::Horizontal, {-40, 0}},
                                           DirectionCase{"Vertical", ScrollDirection::Vertical, {0, -30}},
                                           DirectionCase{"Both", ScrollDirection::Both, {-40, -30}}),
                         [](const ::testing::TestParamInfo<DirectionCase>& info) {
                             return std::string(info.param.name);
                         });

// Flings and drags past the ends: the content always comes to rest in range.
struct Settle {
    const char* name;
    bool bounceable;
    Vec2 start;      // offset before the touch
    float fromX, toX;
    int steps;       // frames of finger movement (fewer = faster)
    bool hold;       // finger still before lifting
    float restX;     // where it settles (NAN: anywhere in range)
    bool overshoots; // passes beyond the range on the way
};
inline void PrintTo(const Settle& c, std::ostream* os) { *os << c.name; }

class ScrollSettleTest : public ScrollTest, public ::testing::WithParamInterface<Settle> {};

TEST_P(ScrollSettleTest, ComesToRestInsideTheRange) {
    const Settle& s = GetParam();
    view->setBounceable(s.bounceable);
    view->setContentOffset(s.start);
    float lowest = 0, highest = -1e9f;
    view->setScrollHandler([&](ScrollView* v) {
        lowest = std::min(lowest, v->getContentOffset().x);
        highest = std::max(highest, v->getContentOffset().x);
    });
    if (s.hold) {
        dragAndHold(Vec2(s.fromX, 215), Vec2(s.toX, 215), s.steps);
    } else {
        h->drag(Vec2(s.fromX, 215), Vec2(s.toX, 215), s.steps);
    }
    h->stepSeconds(4);
    Vec2 rest = view->getContentOffset();
    EXPECT_FALSE(view->isScrolling());
    EXPECT_TRUE(inRange(rest)) << rest.x;
    if (!std::isnan(s.restX)) {
        EXPECT_FLOAT_EQ(rest.x, s.restX);
    }
    const bool wentOut = lowest < -600 || highest > 0;
    EXPECT_EQ(wentOut, s.overshoots) << "lowest " << lowest << " highest " << highest;
    // Past an end, the run is bounded (a quarter of the view).
    EXPECT_GE(lowest, -600 - 75.0f - 1e-3f);
    EXPECT_LE(highest, 75.0f + 1e-3f);
    EXPECT_EQ(clicks->count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Settles, ScrollSettleTest,
    ::testing::Values(
        Settle{"FlingLeftBounces", true, {0, 0}, 390, 110, 2, false, -600, true},
        Settle{"FlingRightFromStartBounces", true, {0, 0}, 110, 390, 2, false, 0, true},
        Settle{"FlingLeftWithoutBounceStops", false, {0, 0}, 390, 110, 2, false, -600, false},
        Settle{"FlingRightWithoutBounceStays", false, {-100, 0}, 110, 390, 2, false, 0, false},
        Settle{"GentleFlingGlidesInRange", true, {-300, 0}, 260, 240, 4, false, NAN, false},
        Settle{"PulledPastTheEndSpringsBack", true, {0, 0}, 120, 380, 10, true, 0, true},
        Settle{"PulledPastTheEndWithoutBounce", false, {0, 0}, 120, 380, 10, true, 0, false},
        Settle{"HeldStillDoesNotGlide", true, {-300, 0}, 300, 200, 5, true, -400, false}),
    [](const ::testing::TestParamInfo<Settle>& info) { return std::string(info.param.name); });

TEST_F(ScrollTest, GlideKeepsMovingAfterTheFingerLifts) {
    view->setContentOffset(Vec2(-300, 0));
    h->drag(Vec2(260, 215), Vec2(220, 215), 4);  // 10 points a frame, 600 per second
    float atRelease = view->getContentOffset().x;
    EXPECT_TRUE(view->isScrolling());
    h->step(10);
    EXPECT_LT(view->getContentOffset().x, atRelease);
    h->stepSeconds(4);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollTest, FingerCatchesAGlide) {
    view->setContentOffset(Vec2(-300, 0));
    h->drag(Vec2(260, 215), Vec2(220, 215), 4);
    h->step(2);
    h->touchDown(Vec2(250, 215));
    h->step();
    float caught = view->getContentOffset().x;
    h->step(10);
    EXPECT_EQ(view->getContentOffset().x, caught);
    h->touchUp(Vec2(250, 215));
    h->step();
}

// --- offsets ------------------------------------------------------------------------

TEST_F(ScrollTest, SetContentOffsetClampsOnlyWhenTheViewDoesNotBounce) {
    view->setContentOffset(Vec2(50, -20));
    EXPECT_EQ(view->getContentOffset(), Vec2(50, -20));
    view->setBounceable(false);
    view->setContentOffset(Vec2(50, -20));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    view->setContentOffset(Vec2(-1000, 0));
    EXPECT_EQ(view->getContentOffset(), Vec2(-600, 0));
}

TEST_F(ScrollTest, AnimatedOffsetArrivesExactlyAfterItsTime) {
    view->setContentOffset(Vec2(-240, 0), true);
    EXPECT_EQ(view->getContentOffset(), Vec2()) << "nothing moves before a frame";
    h->step(4);
    float mid = view->getContentOffset().x;
    EXPECT_LT(mid, 0);
    EXPECT_GT(mid, -240);
    h->stepSeconds(ScrollView::kAnimationTime);
    EXPECT_EQ(view->getContentOffset(), Vec2(-240, 0));
    EXPECT_FALSE(view->isScrolling());
    // A plain set stops an animation on the way.
    view->setContentOffset(Vec2(-10, 0), true);
    h->step();
    view->setContentOffset(Vec2(-500, 0));
    h->step(20);
    EXPECT_EQ(view->getContentOffset(), Vec2(-500, 0));
}

TEST_F(ScrollTest, RangeFollowsContentSizeAndContainerScale) {
    struct Case {
        Size content;
        float scale;
        Vec2 min;
    };
    const Case cases[] = {
        {{900, 100}, 1, {-600, 0}},
        {{900, 300}, 1, {-600, -200}},
        {{900, 100}, 0.5f, {-150, 0}},
        {{200, 50}, 1, {0, 0}},  // smaller than the view: nothing to scroll
    };
    for (const Case& c : cases) {
        view->setContentSize(c.content);
        view->getContainer()->setScale(c.scale);
        EXPECT_EQ(view->minContainerOffset(), c.min) << c.content.width << "x" << c.content.height << " @" << c.scale;
        EXPECT_EQ(view->maxContainerOffset(), Vec2());
    }
}

// --- visibility -----------------------------------------------------------------------

struct Visibility {
    const char* name;
    Vec2 pos;  // lower-left corner of a 50 x 50 node in the container
    float scale;
    bool visible;
};
inline void PrintTo(const Visibility& c, std::ostream* os) { *os << c.name; }

class ScrollVisibilityTest : public ScrollTest, public ::testing::WithParamInterface<Visibility> {};

TEST_P(ScrollVisibilityTest, NodeIsVisibleWhenItsBoxMeetsTheView) {
    const Visibility& v = GetParam();
    view->setContentOffset(Vec2(-200, 0));  // the view shows container x 200..500
    Node* n = box(50, 50);
    n->setPosition(v.pos);
    n->setScale(v.scale);
    view->addChild(n);
    EXPECT_EQ(view->isNodeVisible(n), v.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScrollVisibilityTest,
    ::testing::Values(Visibility{"Inside", {300, 25}, 1, true},
                      Visibility{"LeftOfTheView", {140, 25}, 1, false},
                      Visibility{"TouchingTheLeftEdge", {150, 25}, 1, true},
                      Visibility{"StraddlingTheLeftEdge", {170, 25}, 1, true},
                      Visibility{"TouchingTheRightEdge", {500, 25}, 1, true},
                      Visibility{"RightOfTheView", {501, 25}, 1, false},
                      Visibility{"AboveTheView", {300, 101}, 1, false},
                      Visibility{"BelowTheView", {300, -51}, 1, false},
                      Visibility{"ScaledUpIntoTheView", {120, 25}, 2, true},
                      Visibility{"ScaledDownOutOfIt", {170, 25}, 0.5f, false}),
    [](const ::testing::TestParamInfo<Visibility>& info) { return std::string(info.param.name); });

TEST_F(ScrollTest, VisibilityOfItemsDeepInsideAndOfNull) {
    EXPECT_TRUE(view->isNodeVisible(items[0]));
    EXPECT_TRUE(view->isNodeVisible(items[2]));
    EXPECT_FALSE(view->isNodeVisible(items[5]));
    view->setContentOffset(Vec2(-400, 0));
    EXPECT_FALSE(view->isNodeVisible(items[0]));
    EXPECT_TRUE(view->isNodeVisible(items[5]));
    EXPECT_FALSE(view->isNodeVisible(nullptr));
}

// --- drawing ----------------------------------------------------------------------------

struct ClipRecorder : pel::NullRenderer {
    std::vector<Rect> pushed;
    int depth = 0, deepest = 0;
    void pushClip(const Rect& r) override { pushed.push_back(r); deepest = std::max(deepest, ++depth); }
    void popClip() override { --depth; }
};

TEST_F(ScrollTest, DrawingIsClippedToTheViewRectangleInWorldPoints) {
    Node* holder = Node::create();
    holder->setScale(0.5f);
    holder->setPosition(Vec2(40, 60));
    view->removeFromParent();
    holder->addChild(view);
    layer->addChild(holder);
    ClipRecorder r;
    scene->visit(r, AffineTransform::identity());
    ASSERT_EQ(r.pushed.size(), 1u);
    EXPECT_EQ(r.pushed[0], Rect(40 + 50, 60 + 100, 150, 50));
    EXPECT_EQ(r.depth, 0) << "every clip is popped";
    EXPECT_EQ(view->getViewRectInWorld(), r.pushed[0]);

    view->setClippingToBounds(false);
    ClipRecorder none;
    scene->visit(none, AffineTransform::identity());
    EXPECT_TRUE(none.pushed.empty());
    view->setVisible(false);
    view->setClippingToBounds(true);
    scene->visit(none, AffineTransform::identity());
    EXPECT_TRUE(none.pushed.empty()) << "a hidden view draws nothing";
}

// --- lifetimes ----------------------------------------------------------------------------

TEST_F(ScrollTest, ViewRemovedMidDragDoesNotCrash) {
    h->touchDown(Vec2(350, 250));
    h->step();
    h->touchMove(Vec2(300, 250));
    h->step();
    view->removeFromParent();
    view = nullptr;
    grid = nullptr;
    items.clear();
    h->step();
    h->touchMove(Vec2(250, 250));
    h->touchUp(Vec2(250, 250));
    h->step(30);
    EXPECT_EQ(clicks->count(), 0u);
}

TEST_F(ScrollTest, MenuRemovedMidScrollLetsTheViewSettle) {
    h->touchDown(Vec2(350, 250));
    h->step();
    h->touchMove(Vec2(320, 250));
    h->step();
    EXPECT_TRUE(view->isDragging());
    grid->removeFromParent();
    EXPECT_FALSE(view->isDragging()) << "the menu's touch is gone, so is the drag";
    h->touchUp(Vec2(320, 250));
    h->stepSeconds(2);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_TRUE(inRange(view->getContentOffset()));
}

TEST_F(ScrollTest, DisabledViewDoesNotScrollButItsItemsWork) {
    view->setTouchEnabled(false);
    dragAndHold(Vec2(350, 250), Vec2(250, 250));
    EXPECT_EQ(view->getContentOffset(), Vec2());
    EXPECT_EQ(clicks->count(), 1u) << "lifted on item 1";
    EXPECT_EQ(clicks->senders[0], items[1].get());
}

}  // namespace
}  // namespace uitest
