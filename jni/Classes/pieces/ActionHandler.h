// Factories of the hint animations (pulse, slide to and fro, rock). The
// instance carries no state; ActionsManager offers the same as statics.
#pragma once

#include "pel/actions/ActionInterval.h"

class ActionHandler {
public:
    // Forever: scale to scaleA, then back to scaleB, each over `duration`.
    pel::ActionInterval* getRepeatingScaleAction(float duration, float scaleB, float scaleA);
    // Ten times: to (x2, y) in 0.5 s and back to (x1, y); ends at (x1, y).
    pel::ActionInterval* getRepeatedToFroAction(float x1, float x2, float y);
    // The same, forever.
    pel::ActionInterval* getRepeatingToFroAction(float x1, float x2, float y);
    // Forever: a rock to +angle, back, to -angle and back.
    pel::ActionInterval* getRepeatingRotateAction(float duration, float angle);
};
