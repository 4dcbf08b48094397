// A dress drawn from its record (DressRecord) rather than from the dress being
// made: the continue button's small picture and the album's large view.
//
//   dress()     the dress as it is at its step: the cloth (tinted) before the
//               cutting, the dress with its pattern, embellishment and stones
//               after; null before a cloth is chosen
//   princess()  the princess wearing the dress, tiara and jewellery, placed
//               as the end scene places them (DressedPrincess, DressLayout)
//
// Both answer a new autoreleased sprite, its anchor at the middle.
#pragma once

#include "DressRecord.h"

namespace pel {
class Sprite;
}

namespace DressPicture {

pel::Sprite* dress(const DressRecord& record);
pel::Sprite* princess(const DressRecord& record);

}  // namespace DressPicture
