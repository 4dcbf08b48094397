// What one plain interval action (move, scale, rotate, fade, delay) does to a
// node, as plain data: the values it was made with, the node's value when it
// starts, and where it ends. The action classes use it for their own start
// and update, and the action manager keeps copies of it in its compiled
// tracks, so the maths lives here once.
#pragma once

#include <cstdint>

namespace pel {

class Node;

struct ActionLeg {
    enum class Kind : uint8_t { Delay, MoveBy, MoveTo, ScaleTo, ScaleBy, ScaleByInverse, RotateTo, RotateBy, FadeTo };
    Kind kind = Kind::Delay;
    float a = 0, b = 0;    // delta, end point, end scale, factors, degrees or opacity (in a)
    float x0 = 0, y0 = 0;  // the node's value when the leg started
    float x1 = 0, y1 = 0;  // the value the leg ends on (RotateTo: end angle in x1, turn in y1)

    // Reads the node's value and works out the end.
    void start(const Node* node);
    // The node's value at t in [0, 1]; t == 1 lands exactly on the end.
    void apply(Node* node, float t) const;
};

}  // namespace pel
