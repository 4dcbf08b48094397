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
    // Moves, then scales, first: apply() tells each group by one comparison.
    enum class Kind : uint8_t { MoveBy, MoveTo, ScaleTo, ScaleBy, ScaleByInverse, RotateTo, RotateBy, FadeTo, Delay };
    // Where a started leg goes: the node's value when it started and the
    // value it ends on (RotateTo: end angle in x1, the turn in y1).
    struct Span {
        float x0 = 0, y0 = 0;
        float x1 = 0, y1 = 0;
    };
    Kind kind = Kind::Delay;
    float a = 0, b = 0;  // delta, end point, end scale, factors, degrees or opacity (in a)
    Span span;

    // Reads the node's value and works out the end.
    void start(const Node* node);
    // The node's value at t in [0, 1]; t == 1 lands exactly on the end.
    void apply(Node* node, float t) const { apply(kind, span, node, t); }
    // The same for a leg of this kind that started as `span` says. Inline:
    // the action manager's track loop applies one or two legs per animated
    // node and frame.
    static void apply(Kind kind, const Span& span, Node* node, float t);
    // The same for t in [0, 1): the blend without the test for the end.
    static void applyBeforeEnd(Kind kind, const Span& span, Node* node, float t);

private:
    // Linear blend that gives exactly a at t = 0 and exactly b at t = 1, so
    // actions land on their end values without rounding drift.
    static float lerp(float from, float to, float t) { return t == 1 ? to : from + (to - from) * t; }
};

inline void ActionLeg::apply(Kind kind, const Span& s, Node* n, float t) {
    // Moves and scales first: they are most of what runs, and two tests
    // cost less than the jump of a switch.
    if (kind <= Kind::MoveTo) {
        if (t == 1) n->setPosition(s.x1, s.y1);
        else n->setPosition(lerp(s.x0, s.x1, t), lerp(s.y0, s.y1, t));
        return;
    }
    if (kind <= Kind::ScaleByInverse) {
        if (t == 1) n->setScale(s.x1, s.y1);
        else n->setScale(lerp(s.x0, s.x1, t), lerp(s.y0, s.y1, t));
        return;
    }
    switch (kind) {
        case Kind::RotateTo:
            n->setRotation(t == 1 ? s.x1 : s.x0 + s.y1 * t);
            return;
        case Kind::RotateBy:
            n->setRotation(lerp(s.x0, s.x1, t));
            return;
        case Kind::FadeTo: {
            // Curves that overshoot are clamped to 0-255.
            float v = std::min(255.0f, std::max(0.0f, std::round(lerp(s.x0, s.x1, t))));
            n->setOpacity(static_cast<uint8_t>(v));
            return;
        }
        default:  // a delay, or one of the kinds above
            return;
    }
}

inline void ActionLeg::applyBeforeEnd(Kind kind, const Span& s, Node* n, float t) {
    // lerp() short of its end: from + (to - from) * t.
    if (kind <= Kind::MoveTo) {
        n->setPosition(s.x0 + (s.x1 - s.x0) * t, s.y0 + (s.y1 - s.y0) * t);
        return;
    }
    if (kind <= Kind::ScaleByInverse) {
        n->setScale(s.x0 + (s.x1 - s.x0) * t, s.y0 + (s.y1 - s.y0) * t);
        return;
    }
    apply(kind, s, n, t);
}

}  // namespace pel
