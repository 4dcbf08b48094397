// What one plain interval action (move, scale, rotate, fade, delay) does to a
// node, as plain data: the values it was made with, the node's value when it
// starts, and where it ends. The action classes use it for their own start
// and update, and the action manager keeps copies of it in its compiled
// tracks, so the maths lives here once.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pel/scene/Node.h"

namespace pel {

struct ActionLeg {
    enum class Kind : uint8_t { Delay, MoveBy, MoveTo, ScaleTo, ScaleBy, ScaleByInverse, RotateTo, RotateBy, FadeTo };
    Kind kind = Kind::Delay;
    float a = 0, b = 0;    // delta, end point, end scale, factors, degrees or opacity (in a)
    float x0 = 0, y0 = 0;  // the node's value when the leg started
    float x1 = 0, y1 = 0;  // the value the leg ends on (RotateTo: end angle in x1, turn in y1)

    // Reads the node's value and works out the end.
    void start(const Node* node);
    // The node's value at t in [0, 1]; t == 1 lands exactly on the end.
    // Inline: the action manager's track loop applies one or two legs per
    // animated node and frame.
    void apply(Node* node, float t) const;

private:
    // Linear blend that gives exactly a at t = 0 and exactly b at t = 1, so
    // actions land on their end values without rounding drift.
    static float lerp(float from, float to, float t) { return t == 1 ? to : from + (to - from) * t; }
};

inline void ActionLeg::apply(Node* n, float t) const {
    // Moves and scales first: they are most of what runs, and two tests
    // cost less than the jump of a switch.
    if (kind == Kind::MoveBy || kind == Kind::MoveTo) {
        if (t == 1) n->setPosition(x1, y1);
        else n->setPosition(lerp(x0, x1, t), lerp(y0, y1, t));
        return;
    }
    if (kind == Kind::ScaleTo || kind == Kind::ScaleBy || kind == Kind::ScaleByInverse) {
        if (t == 1) n->setScale(x1, y1);
        else n->setScale(lerp(x0, x1, t), lerp(y0, y1, t));
        return;
    }
    switch (kind) {
        case Kind::RotateTo:
            n->setRotation(t == 1 ? x1 : x0 + y1 * t);
            return;
        case Kind::RotateBy:
            n->setRotation(lerp(x0, x1, t));
            return;
        case Kind::FadeTo: {
            // Curves that overshoot are clamped to 0-255.
            float v = std::min(255.0f, std::max(0.0f, std::round(lerp(x0, x1, t))));
            n->setOpacity(static_cast<uint8_t>(v));
            return;
        }
        default:  // a delay, or one of the kinds above
            return;
    }
}

}  // namespace pel
