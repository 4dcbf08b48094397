// What the decorating scenes show when the player has made a choice: a short
// burst of twinkles where it landed, and the next button's hint.
#pragma once

#include "pel/scene/Node.h"
#include "pel/ui/MenuItem.h"

class ChoiceFeedback {
public:
    // "Particles/particle_blue.plist" at `at` on `parent`, z 50, for a short
    // burst: the effect runs forever in its file, and one forever system per
    // tap would pile up. It removes itself when done.
    static void twinkleBurst(pel::Node* parent, const pel::Vec2& at);
    // A hidden next button is shown and glides getWidthAdjustedPoint(10) to
    // the right and back, forever; a shown one is left alone.
    static void showNextHint(pel::MenuItem* next);

    static constexpr float kBurstSeconds = 1.5f;
};
