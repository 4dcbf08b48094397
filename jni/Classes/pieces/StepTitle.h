// The title a step shows at the top of its wall ("Choose a Color"): bright
// green in the game's round font, ringed with a dark green outline so that it
// reads on the cream wall (the outline against the wall above 3:1).
#pragma once

#include "pel/base/Geometry.h"

namespace pel {
class Label;
}

namespace StepTitle {

// Design points, drawn at the frame's scale.
constexpr float kFontSize = 45.0f;
constexpr float kOutlineWidth = 3.0f;
const pel::Color3B kColour(0, 255, 0);
const pel::Color3B kOutlineColour(0, 92, 36);

// A new title label (autoreleased) with this look; the caller places it.
pel::Label* create(const char* text);

}  // namespace StepTitle
