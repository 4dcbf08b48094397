#include "actions/ActionLeg.h"

#include <cmath>

#include "pel/scene/Node.h"

namespace pel {

void ActionLeg::start(const Node* n) {
    switch (kind) {
        case Kind::Delay:
            return;
        case Kind::MoveBy:
            span.x0 = n->getPositionX();
            span.y0 = n->getPositionY();
            span.x1 = span.x0 + a;
            span.y1 = span.y0 + b;
            return;
        case Kind::MoveTo:
            span.x0 = n->getPositionX();
            span.y0 = n->getPositionY();
            span.x1 = a;
            span.y1 = b;
            return;
        case Kind::ScaleTo:
            span.x0 = n->getScaleX();
            span.y0 = n->getScaleY();
            span.x1 = a;
            span.y1 = b;
            return;
        case Kind::ScaleBy:
            span.x0 = n->getScaleX();
            span.y0 = n->getScaleY();
            span.x1 = span.x0 * a;
            span.y1 = span.y0 * b;
            return;
        case Kind::ScaleByInverse:
            // Divides rather than multiplying by 1/factor, so a scale-by and
            // its reverse give back the start scale.
            span.x0 = n->getScaleX();
            span.y0 = n->getScaleY();
            span.x1 = a != 0 ? span.x0 / a : span.x0;
            span.y1 = b != 0 ? span.y0 / b : span.y0;
            return;
        case Kind::RotateTo: {
            span.x0 = n->getRotation();
            span.x1 = a;
            // The short way round: a turn in (-180, 180].
            float d = std::fmod(a - span.x0, 360.0f);
            if (d > 180) d -= 360;
            if (d <= -180) d += 360;
            span.y1 = d;
            return;
        }
        case Kind::RotateBy:
            span.x0 = n->getRotation();
            span.x1 = span.x0 + a;
            return;
        case Kind::FadeTo:
            span.x0 = static_cast<float>(n->getOpacity());
            span.x1 = a;
            return;
    }
}

}  // namespace pel
