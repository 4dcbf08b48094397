#include "StripMore.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ScreenEdge.h"
#include "pel/scene/Director.h"
#include "pel/scene/Sprite.h"

using namespace pel;

namespace {
// The chevron's height on the strip picture (the panel's middle), in its heights.
constexpr float kChevronY = 1.0f - 111.0f / 196.0f;
// The offset counts as at the end within this much (view points).
constexpr float kAtEnd = 0.5f;
}  // namespace

StripMore* StripMore::addTo(Sprite* stripBackground, ScrollView* view, float itemWidth) {
    if (!stripBackground || !view) return nullptr;
    auto* more = new StripMore();
    more->autorelease();
    more->view_ = view;
    more->itemWidth_ = itemWidth;
    more->button_ = MenuItem::create([more](Ref*) { more->scrollOne(); });
    more->button_->setName("more");
    more->menu_ = Menu::create({more->button_});
    more->menu_->setPosition(Vec2());
    more->addChild(more->menu_, 0);
    // Over the strip's view, so that it is asked for a touch first.
    stripBackground->addChild(more, 2);
    more->layOut();
    more->scheduleUpdate();
    return more;
}

void StripMore::scrollOne() {
    ScrollView* view = view_.get();
    if (!view) return;
    const Vec2 at = view->getContentOffset();
    const float to = std::max(view->minContainerOffset().x, std::min(view->maxContainerOffset().x, at.x - itemWidth_));
    if (std::fabs(to - at.x) < kAtEnd) return;
    view->setContentOffsetInDuration(Vec2(to, at.y), kScrollSeconds);
}

void StripMore::update(float) {
    layOut();
    ScrollView* view = view_.get();
    // Resting at the right end, it leaves the items under it to the finger.
    button_->setEnabled(view && view->getContentOffset().x > view->minContainerOffset().x + kAtEnd);
}

void StripMore::layOut() {
    auto* strip = getParent();
    ScrollView* view = view_.get();
    if (!strip || !view) return;
    const AffineTransform t = strip->nodeToWorldTransform();
    if (laidOut_ && std::memcmp(&t, &laidOutFor_, sizeof t) == 0) return;
    laidOut_ = true;
    laidOutFor_ = t;

    const Size win = Director::getInstance()->getWinSize();
    const Size g = strip->getContentSize();
    // A finger at the frame's visible scale: the 768-point width on frames
    // narrower than 3:4, the 1024-point height on the others; one point more
    // for the rounding of the edges.
    const float least = kSmallestPoints * std::min(win.width / 768.0f, win.height / 1024.0f) + 1.0f;
    const Rect window = view->getViewRectInWorld();
    const Rect picture = t.applyToRect(Rect(0, 0, g.width, g.height));
    const Vec2 middle = strip->convertToWorldSpace(Vec2(0, kChevronY * g.height));
    // From the window's edge across the margin, at least a finger wide;
    // pushed back from the screen's side into the window where the frame is
    // too narrow for that.
    const float x0 = window.getMaxX();
    const float side = win.width - ScreenEdge::sideMargin(win.width) - 1.0f;
    const float w = std::max(least, std::min(picture.getMaxX(), side) - x0);
    const float left = std::min(x0, side - w);
    const float h = std::max(least, picture.size.height);
    const Rect world(left, middle.y - h / 2, w, h);

    // Into the strip's space, where the menu (at its origin) places the button.
    const Vec2 lo = strip->convertToNodeSpace(world.origin);
    const Vec2 hi = strip->convertToNodeSpace(Vec2(world.getMaxX(), world.getMaxY()));
    button_->setContentSize(Size(std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)));
    button_->setPosition((lo + hi) * 0.5f);
}

void StripMore::descendantTouchBegan(Touch* touch) {
    if (ScrollView* view = view_.get()) view->descendantTouchBegan(touch);
}
bool StripMore::descendantTouchMoved(Touch* touch) {
    ScrollView* view = view_.get();
    return view && view->descendantTouchMoved(touch);
}
void StripMore::descendantTouchEnded(Touch* touch) {
    if (ScrollView* view = view_.get()) view->descendantTouchEnded(touch);
}
void StripMore::descendantTouchCancelled(Touch* touch) {
    if (ScrollView* view = view_.get()) view->descendantTouchCancelled(touch);
}
