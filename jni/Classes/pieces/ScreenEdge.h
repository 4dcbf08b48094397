// Keeping scene elements whole on frames narrower than 3:4.
//
// Every frame is as tall as the 1024-point background, so a frame narrower
// than 3:4 shows only the middle of the 768-point-wide background, and an
// element placed by fractions of the background near its side can fall
// partly off the screen. These operations move such an element sideways, only
// as far as needed to bring it whole onto the screen. On 3:4 frames (and
// wider ones) the whole background shows and nothing moves.
#pragma once

#include <initializer_list>

#include "pel/base/Geometry.h"

namespace pel {
class Node;
}

namespace ScreenEdge {

// Space kept between a moved element and the screen's edge, in points.
constexpr float kMargin = 4.0f;
// Space kept between a title moved beside the corner menu's button and the
// screen's edge (and the button), in heights of the title's box: text set
// against the edge reads as cut even when it is whole.
constexpr float kTitleMargin = 0.2f;

// The world x distance that brings `node`'s box (scale and rotation taken
// into account) whole onto a screen `screenWidth` points wide, 0 when it is
// whole already, when it lies wholly off the screen (parked there on purpose),
// or when it is too wide to fit. With the scene's `background` given, also 0
// when the background shows whole (a 3:4 frame or wider) and for an element
// that the background's own edge cuts (placed so on purpose, as a carousel's
// side picture).
float shiftOnto(const pel::Node* node, float screenWidth, const pel::Node* background = nullptr);

// shiftOnto for a world box (where a node would be after a move).
float shiftBoxOnto(const pel::Rect& worldBox, float screenWidth, const pel::Node* background = nullptr);

// shiftOnto for a group that moves as one (a machine and what it carries):
// the distance that brings the union of their boxes whole onto the screen.
float shiftGroupOnto(std::initializer_list<const pel::Node*> nodes, float screenWidth,
                     const pel::Node* background = nullptr);

// Moves `node` by a world x distance, converted into its parent's space.
void shiftBy(pel::Node* node, float dx);

// Scales `node` down, about its anchor, so that its box fits a screen
// `screenWidth` points wide with the margin at both sides: for a dialog's
// panel drawn wider than the narrowest phones, which no move can make whole.
// True when it was scaled; a node that fits keeps its scale.
bool fitWidth(pel::Node* node, float screenWidth);

// Makes `node` (a title) clear of `obstacle` (the corner menu's button once it
// was moved inward) when their boxes overlap: it takes the screen's band
// beside the obstacle, kTitleMargin from both ends, drawn smaller when it is
// wider than that band. True when it changed.
bool clearOf(pel::Node* node, const pel::Node* obstacle, float screenWidth);

// Moves `node` by shiftOnto (converted into its parent's space). True when it moved.
bool moveOnto(pel::Node* node, float screenWidth, const pel::Node* background = nullptr);

// moveOnto for every element under `root`: a sprite, a label or a menu item
// is one element (what it carries moves with it), and so is a colour layer;
// menus, plain layers and nodes without a picture of their own are looked
// into; a scroll view's content and an invisible colour layer's (a carousel
// that moves its pictures itself) are left alone. Returns the number moved.
int moveAllOnto(pel::Node* root, float screenWidth, const pel::Node* background = nullptr);
// The same walk for `node` itself: moved when it is an element, looked into otherwise.
int keepOnto(pel::Node* node, float screenWidth, const pel::Node* background = nullptr);

}  // namespace ScreenEdge
