// The dress-shaped middle piece of the cloth, as the chalk step shows it on
// the cloth and the sewing step under the machine: a tinted holder a little
// right of and above the cloth's centre, and the dress's coloured picture at
// the holder's centre. Also the corner rule the cloth's quarters and seams
// are placed by.
#pragma once

#include "pel/scene/Sprite.h"

namespace DressHolder {

struct Parts {
    pel::Sprite* holder = nullptr;
    pel::Sprite* piece = nullptr;
};

// Adds the holder to `cloth` at (0.5 cw + adjW(6), 0.5 ch + adjH(16)) and
// the piece into it, both tinted.
Parts addTo(pel::Node* cloth, const pel::Color3B& tint);

// Where a sprite of size `own` sits flush in its corner of a `cloth`-sized
// parent.
pel::Vec2 corner(bool right, bool top, const pel::Size& cloth, const pel::Size& own);

}  // namespace DressHolder
