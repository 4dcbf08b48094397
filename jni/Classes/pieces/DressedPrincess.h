// The princess the player dressed, drawn from the game manager and the
// player record: her undressed picture, the chosen cloth's dress on her,
// the stones, the pattern and the embellishment on the dress, and what she
// tried on. The try room and the end scene draw her; the decoration scene
// puts its pattern and embellishment where these do (DressLayout.h).
#pragma once

#include "BaseItem.h"
#include "pel/scene/Sprite.h"

namespace DressedPrincess {

struct Figure {
    pel::Sprite* princess = nullptr;
    pel::Sprite* dress = nullptr;  // a child of the princess; the decorations are its children
};

// The chosen princess at `at` on `parent` (z 10) in the chosen cloth's
// dress (z 1 on her); no princess without a chosen character, no dress
// without a chosen cloth.
Figure dress(pel::Node* parent, const pel::Vec2& at);
// The decorations of the record on `dress`: each placed stone at its
// stored position (z 10), the pattern (z 0) and the embellishment (z 9).
void decorate(pel::Sprite* dress);
// The item's in-game picture on `holder` at `at` (fractions of the
// holder's picture) and `z`; null for no item or the empty record.
pel::Sprite* putOn(pel::Node* holder, BaseItem* item, const pel::Vec2& at, int z);
// The tiara and the jewellery on the princess (z 110).
pel::Sprite* putOnTiara(pel::Sprite* princess, BaseItem* tiara);
pel::Sprite* putOnJewellery(pel::Sprite* princess, BaseItem* jewellery);

// A point given in fractions of a node's content size.
pel::Vec2 within(const pel::Node* node, const pel::Vec2& fraction);

}  // namespace DressedPrincess
