#include "pel/actions/ActionLeg.h"

#include <algorithm>
#include <cmath>

#include "pel/scene/Node.h"

namespace pel {

namespace {

// Linear blend that gives exactly a at t = 0 and exactly b at t = 1, so
// actions land on their end values without rounding drift.
inline float lerp(float a, float b, float t) {
    if (t == 1) return b;
    return a + (b - a) * t;
}

}  // namespace

void ActionLeg::start(const Node* n) {
    switch (kind) {
        case Kind::Delay:
            return;
        case Kind::MoveBy:
            x0 = n->getPositionX();
            y0 = n->getPositionY();
            x1 = x0 + a;
            y1 = y0 + b;
            return;
        case Kind::MoveTo:
            x0 = n->getPositionX();
            y0 = n->getPositionY();
            x1 = a;
            y1 = b;
            return;
        case Kind::ScaleTo:
            x0 = n->getScaleX();
            y0 = n->getScaleY();
            x1 = a;
            y1 = b;
            return;
        case Kind::ScaleBy:
            x0 = n->getScaleX();
            y0 = n->getScaleY();
            x1 = x0 * a;
            y1 = y0 * b;
            return;
        case Kind::ScaleByInverse:
            // Divides rather than multiplying by 1/factor, so a scale-by and
            // its reverse give back the start scale.
            x0 = n->getScaleX();
            y0 = n->getScaleY();
            x1 = a != 0 ? x0 / a : x0;
            y1 = b != 0 ? y0 / b : y0;
            return;
        case Kind::RotateTo: {
            x0 = n->getRotation();
            x1 = a;
            // The short way round: a turn in (-180, 180].
            float d = std::fmod(a - x0, 360.0f);
            if (d > 180) d -= 360;
            if (d <= -180) d += 360;
            y1 = d;
            return;
        }
        case Kind::RotateBy:
            x0 = n->getRotation();
            x1 = x0 + a;
            return;
        case Kind::FadeTo:
            x0 = static_cast<float>(n->getOpacity());
            x1 = a;
            return;
    }
}

void ActionLeg::apply(Node* n, float t) const {
    switch (kind) {
        case Kind::Delay:
            return;
        case Kind::MoveBy:
        case Kind::MoveTo:
            n->setPosition(lerp(x0, x1, t), lerp(y0, y1, t));
            return;
        case Kind::ScaleTo:
        case Kind::ScaleBy:
        case Kind::ScaleByInverse:
            n->setScaleX(lerp(x0, x1, t));
            n->setScaleY(lerp(y0, y1, t));
            return;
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
    }
}

}  // namespace pel
