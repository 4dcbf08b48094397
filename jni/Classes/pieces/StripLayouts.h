// How each category's item strip lies in its strip picture: the decoration
// scene's stones, patterns and embellishments and the try room's jewellery
// and tiaras (ItemGrid::addStrip), all in one table.
#pragma once

#include "ItemGrid.h"

namespace StripLayouts {

extern const ItemGrid::StripLayout kStones;
extern const ItemGrid::StripLayout kPatterns;
extern const ItemGrid::StripLayout kEmbellishments;
extern const ItemGrid::StripLayout kJewellery;
extern const ItemGrid::StripLayout kTiaras;

}  // namespace StripLayouts
