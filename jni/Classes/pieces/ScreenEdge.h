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

// The running frame is narrower than 3:4 (a phone): it shows only the middle
// of the 768-point-wide background.
bool narrowFrame();
// The same for a frame of `frame` (pixels or points alike).
bool narrow(pel::Size frame);

// Space kept between an element and the screen's side: 2 % of the screen's
// width (closer, an element reads as cut), and for a button with an
// action of its own (a pulse, a breath) room for its swing besides,
// kSwingShare of its own width (a button that grows to 1.075 reaches 3.75 %
// past each side).
constexpr float kSideShare = 0.02f;
constexpr float kSwingShare = 0.04f;
// The space for an element `elementWidth` wide (0: a panel, which does not pulse).
float sideMargin(float screenWidth, float elementWidth = 0);
// On a frame of 3:4 or wider that shows a background wider still in part,
// only what the edge would cut moves, and only this far in (points): the
// places frames of that shape have always had.
constexpr float kTabletMargin = 4.0f;
// Space kept between a title moved beside the corner menu's button and the
// screen's edge (and the button), in heights of the title's box: text set
// against the edge reads as cut even when it is whole.
constexpr float kTitleMargin = 0.2f;

// The world x distance that brings `node`'s box (scale and rotation taken
// into account) whole onto a screen `screenWidth` points wide and its side
// margin clear of the screen's sides, 0 when it is clear already, when it lies wholly off the screen (parked there on purpose),
// or when it is too wide to fit. With the scene's `background` given, also 0
// when the background shows whole (a 3:4 frame or wider) and for an element
// that the background's own edge cuts (placed so on purpose, as a carousel's
// side picture).
float shiftOnto(const pel::Node* node, float screenWidth, const pel::Node* background = nullptr);

// shiftOnto for a world box (where a node would be after a move), with the
// plain side margin.
float shiftBoxOnto(const pel::Rect& worldBox, float screenWidth, const pel::Node* background = nullptr);

// shiftOnto for a group that moves as one (a machine and what it carries):
// the distance that brings the union of their boxes whole onto the screen,
// with the widest margin one of them needs.
float shiftGroupOnto(std::initializer_list<const pel::Node*> nodes, float screenWidth,
                     const pel::Node* background = nullptr);

// Moves `node` by a world x distance, converted into its parent's space.
void shiftBy(pel::Node* node, float dx);

// Scales `node` down, about its anchor, so that its box fits a screen
// `screenWidth` points wide with the side margin at both sides: for a dialog's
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
// For a tool a finger drags on a frame narrower than 3:4 (which soon
// crosses such a screen; a wider one shows the tool wherever the finger
// leads it, as it always has): moves `node` back inside the screen's sides
// with the side margin kept (one that an action of its own turns, by the
// circle it turns in), as far as needed; a tool wider than the room between
// the margins is centred. True when it moved.
bool holdWithin(pel::Node* node, float screenWidth);
// moveOnto for a button that sways `swayRight` points (its parent's) to the
// right of where it stands: its whole swing is brought onto the screen.
bool moveSwingOnto(pel::Node* node, float swayRight, float screenWidth, const pel::Node* background = nullptr);

// moveOnto for every element under `root`: a sprite, a label or a menu item
// is one element (what it carries moves with it), and so is a colour layer;
// menus, plain layers and nodes without a picture of their own are looked
// into; a scroll view's content and an invisible colour layer's (a carousel
// that moves its pictures itself) are left alone. Returns the number moved.
int moveAllOnto(pel::Node* root, float screenWidth, const pel::Node* background = nullptr);
// The same walk for `node` itself: moved when it is an element, looked into otherwise.
int keepOnto(pel::Node* node, float screenWidth, const pel::Node* background = nullptr);

}  // namespace ScreenEdge
