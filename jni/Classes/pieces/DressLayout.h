// Where the dress and what goes with it sit, as fractions of the picture
// they are added to: the decoration, try-room and end scenes draw the same
// princess from the player record.
#pragma once

#include "pel/base/Geometry.h"

namespace DressLayout {

// On the princess picture.
inline const pel::Vec2 kDressOnPrincess(0.48f, 0.33f);
inline const pel::Vec2 kTiaraAt(0.43f, 0.99f);
inline const pel::Vec2 kJewelleryAt(0.41f, 0.786f);
// On the dress picture.
inline const pel::Vec2 kPatternAt(0.495f, 0.516f);
inline const pel::Vec2 kEmbellishmentAt(0.502f, 0.516f);

}  // namespace DressLayout
