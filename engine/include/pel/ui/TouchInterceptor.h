// A node that may take over touches its descendants have claimed.
//
// A scroll view holds menus; a touch that begins on a menu item is claimed by
// the menu, yet a drag of that touch must scroll the view instead of firing
// the item. The menu therefore forwards every phase of a touch it claimed to
// its nearest intercepting ancestor. Once the ancestor answers true to a
// move, the touch is the ancestor's: the menu drops its own handling (as on a
// cancel) and keeps forwarding until the touch ends.
//
// An interceptor also limits where descendants may take touches at all: a
// clipping view hides what lies outside it, so nothing there is touchable.
#pragma once

#include "pel/base/Geometry.h"

namespace pel {

class Node;
class Touch;

class TouchInterceptor {
public:
    virtual ~TouchInterceptor() = default;

    // False when a descendant must not claim a touch at this world point.
    virtual bool allowsDescendantTouchAt(const Vec2& world) const = 0;

    // A descendant claimed `touch`.
    virtual void descendantTouchBegan(Touch* touch) = 0;
    // True once the interceptor has taken the touch over.
    virtual bool descendantTouchMoved(Touch* touch) = 0;
    virtual void descendantTouchEnded(Touch* touch) = 0;
    virtual void descendantTouchCancelled(Touch* touch) = 0;

    // Nearest intercepting ancestor of `node` (the node itself excluded), or null.
    static TouchInterceptor* nearestAbove(const Node* node, Node** owner = nullptr);
    // True when every intercepting ancestor of `node` allows a touch at `world`.
    static bool allAboveAllow(const Node* node, const Vec2& world);
};

}  // namespace pel
