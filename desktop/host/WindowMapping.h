// How the frame sits in the window: the window may be smaller than the frame
// (shrunk to fit the screen, same aspect), while the game always sees the
// frame's own size. Mouse positions arrive in window pixels (origin top-left,
// y down); touches are world points of the frame (origin bottom-left, y up).
#pragma once

#include "pel/base/Geometry.h"

namespace pel::host {

struct WindowFit {
    int width = 0, height = 0;  // the window in pixels
    float scale = 1;            // window pixels per frame pixel (<= 1)
    bool shrunk() const { return scale < 1; }
};

// The largest window of the frame's aspect that fits into `available` pixels,
// never larger than the frame itself. A zero or negative space (unknown
// screen) leaves the frame as it is.
WindowFit fitFrame(Size frame, Size available);

// Window pixels -> frame pixels (origin top-left, y down): what scripts record.
Vec2 windowToFramePixels(Vec2 window, Size windowSize, Size frame);
// Frame pixels (top-left, y down) -> world points (bottom-left, y up).
Vec2 framePixelsToWorld(Vec2 framePixels, Size frame);
// Both at once: the touch location for a mouse position.
inline Vec2 windowToWorld(Vec2 window, Size windowSize, Size frame) {
    return framePixelsToWorld(windowToFramePixels(window, windowSize, frame), frame);
}

}  // namespace pel::host
