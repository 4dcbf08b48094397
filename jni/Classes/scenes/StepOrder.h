// The order of the game's steps, written once: the scene each step shows,
// where its next and back handlers lead and through which transition, and
// the picture folders of the scenes it leads to (decoded while it runs,
// ScenePictures.h; a scene that shows pictures of its own well after it
// opens lists its own folder too). The scenes' next/back handlers, the picture preloading
// and the desktop autoplay read it.
#pragma once

#include <string>
#include <typeindex>
#include <vector>

namespace pel {
class Layer;
class Scene;
}  // namespace pel

namespace StepOrder {

enum class Step { Menu, Princess, Cloth, Chalk, Sewing, Decoration, TryRoom, End, None };

// How one scene replaces another; each takes kTransitionSeconds.
enum class Transition {
    Fade,          // through white
    SlideInRight,  // the new scene slides in from the right (forward)
    SlideInLeft,   // from the left (back)
    MoveInLeft,    // moves in from the left over the old one
};
constexpr float kTransitionSeconds = 0.5f;

struct Entry {
    Step step;
    const char* name;  // short name: "menu", "princess", "cloth", ...
    std::type_index layer;
    pel::Scene* (*make)();
    Step next;
    Transition toNext;
    Step previous;  // None: nothing before it
    Transition toPrevious;
    std::vector<std::string> preload;
};

// Every step, in the order a player goes through them.
const std::vector<Entry>& steps();
// The entry of a step; of the layer a running scene shows (null for a layer
// that is no step's).
const Entry* entry(Step step);
const Entry* entryOf(const pel::Layer* layer);

// `to` wrapped into the transition.
pel::Scene* transition(Transition how, pel::Scene* to);
// Replaces the running scene with a new scene of the step after (before)
// the one `from` shows, through the table's transition; an unknown layer or
// a step with none there logs and changes nothing.
void goNext(const pel::Layer* from);
void goPrevious(const pel::Layer* from);

}  // namespace StepOrder
