#include "ActionsManager.h"

#include "ActionHandler.h"

pel::ActionInterval* ActionsManager::getRepeatingScaleAction(float duration, float scaleB, float scaleA) {
    return ActionHandler().getRepeatingScaleAction(duration, scaleB, scaleA);
}

pel::ActionInterval* ActionsManager::getRepeatingToFroAction(float x1, float x2, float y) {
    return ActionHandler().getRepeatingToFroAction(x1, x2, y);
}
