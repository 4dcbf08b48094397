// The simulated ad networks' full-window ad: on the desktop it stands for
// the ad SDK's own activity on a phone. It covers the window, names the
// network and what is shown (an interstitial, the more-apps page), and shows
// a close button after a moment. Sessions nobody watches (headless,
// scripted, or with a frame limit) close it by themselves a little later.
//
// The screen only keeps its nodes and its clock; the host puts the game in
// the background while it is open (as the app is under an ad activity), draws
// it over the game and hands it the input.
#pragma once

#include <string>

#include "pel/base/Geometry.h"
#include "pel/base/RefPtr.h"
#include "pel/scene/Frame.h"

namespace pel {
class Node;
class Label;
class Texture;
}  // namespace pel

namespace pel::host {

class AdScreen {
public:
    static constexpr long kCloseButtonFrames = 2 * kFramesPerSecond;  // before the close button shows
    static constexpr long kAutoCloseFrames = 3 * kFramesPerSecond;    // in sessions nobody watches

    AdScreen();
    ~AdScreen();

    // Builds the screen for a window of `win` points. False (and nothing
    // changes) while one is already open.
    bool open(const std::string& network, const std::string& what, bool closesByItself, Size win);
    bool isOpen() const { return root_ != nullptr; }
    // Readies what the first opening would make in its frame (the font
    // renderer, the fonts at the screen's sizes, their glyphs, the close
    // button's picture), a little a call, in frames before any ad: shows
    // nothing and changes nothing shown. True when it did a step; false
    // once all are done (or while a screen is open).
    bool warmUp(Size win);
    static int warmUpSteps();
    // The open screen's root node (null when closed); drawn over the game.
    Node* root() const;

    // One frame has passed. True when the screen closed by itself.
    bool tick();
    // A finger lifted at a world point: true when it closed the screen (the
    // close button, once shown). Every touch goes to the screen while open.
    bool touchUp(Vec2 world);
    // The back key closes the screen once its close button shows.
    bool backKey();
    void close();

    bool closeButtonShown() const;
    // World rectangle the close button answers in (at least 96 design points wide).
    Rect closeButtonArea() const;
    long framesOpen() const { return frames_; }
    const std::string& network() const { return network_; }

private:
    void updateCountdown();

    RefPtr<Node> root_;
    Node* closeButton_ = nullptr;
    Label* countdown_ = nullptr;
    Rect closeArea_;
    std::string network_;
    bool closesByItself_ = false;
    long frames_ = 0;
    long shownSecond_ = -1;
    int warmed_ = 0;  // warm-up steps done
    RefPtr<Texture> closePicture_;  // kept from the warm-up
};

}  // namespace pel::host
