#include "pel/actions/ActionLeg.h"

#include <cmath>

#include "pel/scene/Node.h"

namespace pel {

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

}  // namespace pel
