// A sprite's hit rectangle as the scenes test touches and tools against it:
// (x - w/2, y - h/2, w, h) from its position in its parent and its content
// size; scale and rotation are ignored.
#pragma once

#include "pel/scene/Node.h"

inline pel::Rect rectForSprite(const pel::Node* sprite) {
    const pel::Vec2& p = sprite->getPosition();
    const pel::Size& s = sprite->getContentSize();
    return pel::Rect(p.x - s.width / 2, p.y - s.height / 2, s.width, s.height);
}
