// What a frame shows a finger and an eye: every touch target and every text
// on screen, with their rectangles in frame pixels (origin top-left, y down).
// The host writes it as one JSON line per screenshot (--layout-report), and
// the layout tests check it at several frame sizes.
//
// A target is a visible, enabled menu item of an enabled menu (a strip's
// item only as far as its scroll view shows it), or a tool the running scene
// answers on (the spray bottle, the iron, the chalk, the scissors, a placed
// stone). Its name is its role where it has one ("play", "next", "back",
// "menu", "home", "sound", "replay", "camera", "parents", "gift", "rate",
// "share", "close"), else its picture's file name, else its text, else its
// node's name ("more": the unseen button over an item strip's chevron). Visible
// means the node and every ancestor visible, its look not fully transparent,
// and some of it inside the frame.
#pragma once

#include <string>
#include <vector>

#include "pel/base/Geometry.h"

namespace pel {
class Node;
class Scene;
}  // namespace pel

namespace layout {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;  // frame pixels, top-left corner
    float right() const { return x + w; }
    float bottom() const { return y + h; }
};

struct Target {
    std::string name;
    Box rect;
    bool clipped = false;  // partly scrolled out of its scroll view's window (not in the JSON)
};

struct Text {
    std::string text;
    Box rect;
    float line = 0;  // its font's size as drawn, frame pixels (not in the JSON)
};

struct Report {
    long frame = 0;
    std::string scene;
    pel::Size size;  // the frame, in pixels
    std::vector<Target> targets;
    std::vector<Text> labels;
};

// The role of a button showing this picture (any folder), or "".
std::string roleOfPicture(const std::string& picturePath);

// The running scene's name: its step ("menu", "princess", "cloth", "spray",
// "iron", "chalk", "cut", "sew", "decorate", "tryroom", "end", "loading",
// "promotion", "album"), with "/gate" or "/exit" when the parental gate or the exit
// dialog is over it; "transition" while one runs, "" without a scene.
std::string sceneName(pel::Scene* scene);

// Looks at the running scene on a frame of `frame` pixels.
Report describe(pel::Scene* scene, pel::Size frame, long frameNumber);

// Adds what `root` shows (menu items and texts) to `report`: for a screen
// that is no part of the scene (the ad screen over the game).
void collect(pel::Node* root, Report& report);

// Adds a target drawn by other means than a menu item (the ad screen's
// close button), by its world rectangle; nothing when it lies off the frame.
void addTarget(Report& report, const std::string& name, const pel::Rect& world);

// {"frame": N, "scene": "...", "size": [W, H], "targets": [{"name": "...",
// "rect": [x, y, w, h]}], "labels": [{"text": "...", "rect": [x, y, w, h]}]}
// on one line, without its line end.
std::string toJson(const Report& report);

}  // namespace layout
