// Plays the whole game as a person would, for demos, screenshots and tests:
// main menu, princess, cloth, spray, iron, chalk, cut, sew, decorate, try
// room, end scene, replay, then back to the main menu and into the album,
// where the round's dress must be the first; round after round with
// different choices. Started
// with a dress in progress, it takes the menu's continue button first and
// plays that round on from the step the dress is at.
//
// The player watches the running scene after every frame and moves one
// finger: taps on the drawn buttons, drags of the tools in many small moves
// (a few points a frame), waits while things animate. It knows each scene's
// pieces by their fields, never by calling the scenes' handlers. One
// screenshot is asked for per step of each round, named
// "rNN-SS-step" (round, step number, step name).
//
// A parental gate, wherever it opens (the share, the end scene's rate
// prompt), is met before the step goes on: every second gate of the play a
// grown-up answers it, the others are cancelled.
//
// A step that does not move on within kStepTimeLimit seconds of game time
// stops the play: stuck() is set and failure() names the step.
//
// Time is counted in frames of 1/60 s, whatever the host's pace.
#pragma once

#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "DressRecord.h"
#include "pel/base/Geometry.h"
#include "pel/base/RefPtr.h"
#include "pel/scene/Frame.h"

class QuiboParentalGateX;

namespace pel {
class Array;
class Layer;
class Node;
class ScrollView;
}  // namespace pel

namespace autoplay {

enum class Finger { Down, Move, Up };

struct Io {
    std::function<void(Finger, pel::Vec2 world)> touch;
    std::function<void(const std::string& name)> shot;  // may be empty
    std::function<void()> back;                          // the device's back key; may be empty
};

class Autoplay {
public:
    static constexpr float kStepTimeLimit = 60.0f;  // seconds a step may take

    Autoplay(int rounds, Io io, unsigned seed = 1);

    // Before each frame: delivers the finger's event for this frame, if any.
    void beforeFrame();
    // After each frame: takes a pending screenshot, then watches the scene
    // and plans what the finger does next. False once the play is over.
    bool afterFrame();

    // The host took the touch away (an ad came over the game): the finger
    // is up, what it was about to do is dropped.
    void interrupted();

    bool finished() const { return finished_; }
    bool stuck() const { return stuck_; }
    const std::string& failure() const { return failure_; }
    int round() const { return round_; }
    int rounds() const { return rounds_; }
    const std::string& step() const { return step_; }
    const std::vector<std::string>& shots() const { return shots_; }

    // Parental gates met so far, and how many of them a grown-up answered.
    int gatesMet() const { return gatesMet_; }
    int gatesAnswered() const { return gatesAnswered_; }

    // Runs when a round has ended, with its number (1-based).
    std::function<void(int round)> onRoundEnd;

private:
    struct Event {
        enum Kind { Down, Move, Up, Wait, Shot } kind;
        pel::Vec2 at;
        int frames = 0;
        std::string name;
        Event(Kind k, pel::Vec2 p, int n = 0, std::string s = "") : kind(k), at(p), frames(n), name(std::move(s)) {}
    };

    // --- gestures: what the finger will do, queued ---------------------------
    void down(pel::Vec2 p);
    void up();
    void wait(float seconds);
    void tap(pel::Vec2 p);
    void tap(const pel::Node* node);
    // Moves the held finger to `to` in moves of about `stepLen` points.
    void glide(pel::Vec2 to, float stepLen);
    void shot();  // the current step's screenshot (once per step)
    // A whole drag: down at `from`, glide through `route`, up.
    void drag(pel::Vec2 from, const std::vector<pel::Vec2>& route, float stepLen);

    // --- watching ----------------------------------------------------------
    pel::Layer* runningLayer() const;
    // The step the running scene is at ("" while a transition runs).
    std::string stepOf(pel::Layer* layer) const;
    void enterStep(const std::string& step);
    void takeShot(int number, const std::string& step);
    void plan(pel::Layer* layer);
    // A gate waiting for its answer takes the finger first: true while it
    // does (the step's planner waits meanwhile).
    bool meetGate();
    void endRound();
    void fail(const std::string& why);
    int pick(int count);  // 0..count-1, this round's own choice

    void planMenu(pel::Layer* layer);
    void planPrincess(pel::Layer* layer);
    void planCloth(pel::Layer* layer);
    void planSpray(pel::Layer* layer);
    void planIron(pel::Layer* layer);
    void planChalk(pel::Layer* layer);
    void planCut(pel::Layer* layer);
    void planSew(pel::Layer* layer);
    void planDecorate(pel::Layer* layer);
    void planTryroom(pel::Layer* layer);
    void planEnd(pel::Layer* layer);
    // A button of a strip that the strip shows now, picked at random (null
    // when none), and a finger's drag along the strip.
    const pel::Node* visibleItem(pel::ScrollView* view, pel::Array* items);
    void scrollStrip(pel::ScrollView* view);
    // The step's last move: its screenshot and a tap on its next button,
    // planned again from `stage` until the scene changes; without the
    // button shown the planner goes back to `retryStage`.
    void leaveBy(const pel::Node* next, int stage, int retryStage);
    void planReplay(pel::Layer* layer);
    void planAlbum(pel::Layer* layer);

    Io io_;
    int rounds_;
    int round_ = 1;
    std::mt19937 rng_;
    std::deque<Event> queue_;
    bool fingerDown_ = false;
    pel::Vec2 finger_;  // where the finger is (or was lifted)
    std::string step_;
    int stepNumber_ = 0;  // within the round
    int stepStage_ = 0;   // how far the planner of this step has come
    long stepFrames_ = 0;
    bool stepShot_ = false;
    bool replayTapped_ = false;
    pel::WeakPtr<QuiboParentalGateX> gate_;  // the gate being met
    int gatesMet_ = 0, gatesAnswered_ = 0;
    bool continued_ = false;  // the menu's first visit chose between continue and play
    bool toAlbum_ = false;       // the round's dress is made: the menu leads to the album
    bool albumChecked_ = false;  // the album showed it first: the round is over at the menu
    DressRecord roundDress_;  // the dress of this round, as the end scene had it
    bool finished_ = false, stuck_ = false;
    std::string failure_;
    std::vector<std::string> shots_;
};

}  // namespace autoplay
