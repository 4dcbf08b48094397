// The pulse and slide factories as static operations (same meaning as
// ActionHandler's).
#pragma once

#include "pel/actions/ActionInterval.h"

class ActionsManager {
public:
    static pel::ActionInterval* getRepeatingScaleAction(float duration, float scaleB, float scaleA);
    static pel::ActionInterval* getRepeatingToFroAction(float x1, float x2, float y);
};
