#include "ScreenEdge.h"

#include <algorithm>

#include "pel/scene/Director.h"
#include "pel/scene/Node.h"
#include "pel/scene/Scene.h"
#include "pel/scene/Sprite.h"
#include "pel/ui/Label.h"
#include "pel/ui/Menu.h"
#include "pel/ui/MenuItem.h"
#include "pel/ui/ScrollView.h"

using namespace pel;

namespace ScreenEdge {

namespace {

Rect worldBox(const Node* node) {
    const Size s = node->getContentSize();
    return node->nodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

// A node that is one element on screen, as opposed to a holder of elements.
bool isElement(const Node* node) {
    if (dynamic_cast<const Menu*>(node)) return false;
    if (dynamic_cast<const MenuItem*>(node) || dynamic_cast<const Sprite*>(node) || dynamic_cast<const Label*>(node))
        return true;
    return dynamic_cast<const LayerColor*>(node) != nullptr;
}

}  // namespace

float sideMargin(float screenWidth, float elementWidth) {
    return kSideShare * screenWidth + kSwingShare * std::max(0.0f, elementWidth);
}

bool narrow(Size frame) { return frame.width < 0.75f * frame.height - 0.5f; }

bool narrowFrame() { return narrow(Director::getInstance()->getWinSize()); }

namespace {

float shiftWithin(const Rect& box, float screenWidth, const Node* background, float margin) {
    const bool phone = narrowFrame();
    if (!phone) margin = kTabletMargin;
    const float w = box.size.width;
    if (w <= 0 || w > screenWidth || (!phone && w + 2 * margin > screenWidth)) return 0;
    // Too wide for the margin at both sides: as much of it as there is room for.
    margin = std::min(margin, 0.5f * (screenWidth - w));
    if (box.getMaxX() <= 0 || box.getMinX() >= screenWidth) return 0;
    if (background) {
        // Already cut on a 3:4 frame (a carousel's side picture): placed so on purpose.
        const Rect bg = worldBox(background);
        if (screenWidth >= bg.size.width - 0.5f) return 0;
        if (box.getMinX() < bg.getMinX() - 0.5f || box.getMaxX() > bg.getMaxX() + 0.5f) return 0;
    }
    // On a phone whatever comes nearer the side than the margin moves; on a
    // tablet only what the edge cuts.
    const float near = phone ? margin : 0;
    if (box.getMinX() < near) return margin - box.getMinX();
    if (box.getMaxX() > screenWidth - near) return screenWidth - margin - box.getMaxX();
    return 0;
}

}  // namespace

float shiftBoxOnto(const Rect& box, float screenWidth, const Node* background) {
    return shiftWithin(box, screenWidth, background, sideMargin(screenWidth));
}

// A button with an action of its own (a pulse, a breath) gets room for its swing.
float marginOf(const Node* node, const Rect& box, float screenWidth) {
    const bool swings = dynamic_cast<const MenuItem*>(node) && node->numberOfRunningActions() > 0;
    return sideMargin(screenWidth, swings ? box.size.width : 0);
}

float shiftOnto(const Node* node, float screenWidth, const Node* background) {
    if (!node) return 0;
    const Rect box = worldBox(node);
    return shiftWithin(box, screenWidth, background, marginOf(node, box, screenWidth));
}

float shiftGroupOnto(std::initializer_list<const Node*> nodes, float screenWidth, const Node* background) {
    bool any = false;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0, margin = sideMargin(screenWidth);
    for (const Node* node : nodes) {
        if (!node) continue;
        const Rect box = worldBox(node);
        margin = std::max(margin, marginOf(node, box, screenWidth));
        x0 = any ? std::min(x0, box.getMinX()) : box.getMinX();
        x1 = any ? std::max(x1, box.getMaxX()) : box.getMaxX();
        y0 = any ? std::min(y0, box.getMinY()) : box.getMinY();
        y1 = any ? std::max(y1, box.getMaxY()) : box.getMaxY();
        any = true;
    }
    // The group keeps the widest margin one of its members needs.
    return any ? shiftWithin(Rect(x0, y0, x1 - x0, y1 - y0), screenWidth, background, margin) : 0;
}

bool fitWidth(Node* node, float screenWidth) {
    if (!node) return false;
    const float w = worldBox(node).size.width;
    const float room = screenWidth - 2 * (narrowFrame() ? sideMargin(screenWidth) : kTabletMargin);
    if (w <= room || w <= 0 || room <= 0) return false;
    const float k = room / w;
    node->setScaleX(node->getScaleX() * k);
    node->setScaleY(node->getScaleY() * k);
    return true;
}

void shiftBy(Node* node, float dx) {
    float perPoint = 1;
    if (const Node* parent = node->getParent()) {
        const AffineTransform t = parent->nodeToWorldTransform();
        const float sx = t.apply(Vec2(1, 0)).x - t.apply(Vec2(0, 0)).x;
        if (sx > 0) perPoint = sx;
    }
    node->setPositionX(node->getPositionX() + dx / perPoint);
}

bool moveOnto(Node* node, float screenWidth, const Node* background) {
    const float dx = shiftOnto(node, screenWidth, background);
    if (dx == 0) return false;
    shiftBy(node, dx);
    return true;
}

bool holdWithin(Node* node, float screenWidth) {
    if (!node || !narrowFrame()) return false;
    Rect box = worldBox(node);
    // A tool that turns as it goes (the rocking chalk, the snipping
    // scissors) is kept by the circle it turns in: whole at any angle.
    if (node->numberOfRunningActions() > 0) {
        const AffineTransform t = node->nodeToWorldTransform();
        const Size s = node->getContentSize();
        const float d = (t.apply(Vec2(s.width, s.height)) - t.apply(Vec2())).length();
        box = Rect(box.getMidX() - 0.5f * d, box.getMinY(), d, box.size.height);
    }
    const float margin = sideMargin(screenWidth);
    float dx = 0;
    if (box.size.width > screenWidth - 2 * margin) dx = 0.5f * screenWidth - box.getMidX();
    else if (box.getMinX() < margin) dx = margin - box.getMinX();
    else if (box.getMaxX() > screenWidth - margin) dx = screenWidth - margin - box.getMaxX();
    if (dx == 0) return false;
    shiftBy(node, dx);
    return true;
}

bool moveSwingOnto(Node* node, float swayRight, float screenWidth, const Node* background) {
    if (!node) return false;
    Rect box = worldBox(node);
    if (const Node* parent = node->getParent()) {
        const AffineTransform t = parent->nodeToWorldTransform();
        box.size.width += swayRight * (t.apply(Vec2(1, 0)).x - t.apply(Vec2(0, 0)).x);
    }
    const float dx = shiftWithin(box, screenWidth, background, marginOf(node, box, screenWidth));
    if (dx == 0) return false;
    shiftBy(node, dx);
    return true;
}

bool clearOf(Node* node, const Node* obstacle, float screenWidth) {
    if (!node || !obstacle || !obstacle->isVisible()) return false;
    Rect box = worldBox(node);
    const Rect other = worldBox(obstacle);
    if (box.size.width <= 0 || !box.intersectsRect(other)) return false;
    const bool onTheLeft = other.getMidX() < 0.5f * screenWidth;
    const float margin = std::max(narrowFrame() ? sideMargin(screenWidth) : kTabletMargin, kTitleMargin * box.size.height);
    const float lo = onTheLeft ? other.getMaxX() + margin : margin;
    const float hi = onTheLeft ? screenWidth - margin : other.getMinX() - margin;
    if (hi <= lo) return false;
    if (box.size.width > hi - lo) {
        const float k = (hi - lo) / box.size.width;
        node->setScaleX(node->getScaleX() * k);
        node->setScaleY(node->getScaleY() * k);
        box = worldBox(node);
    }
    if (box.getMinX() < lo) shiftBy(node, lo - box.getMinX());
    else if (box.getMaxX() > hi) shiftBy(node, hi - box.getMaxX());
    return true;
}

int keepOnto(Node* node, float screenWidth, const Node* background) {
    if (!node || dynamic_cast<ScrollView*>(node)) return 0;  // its content is the view's to place
    // An invisible colour layer carries pictures that it moves about itself
    // (a carousel, whose side pictures peek in from the edges): left alone.
    if (auto* colour = dynamic_cast<LayerColor*>(node); colour && colour->getOpacity() == 0) return 0;
    if (isElement(node)) return moveOnto(node, screenWidth, background) ? 1 : 0;
    return moveAllOnto(node, screenWidth, background);
}

int moveAllOnto(Node* root, float screenWidth, const Node* background) {
    if (!root) return 0;
    int moved = 0;
    for (const RefPtr<Node>& child : root->getChildren()) moved += keepOnto(child.get(), screenWidth, background);
    return moved;
}

}  // namespace ScreenEdge
