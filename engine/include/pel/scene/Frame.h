// The engine's frame: how often it runs and the frame a view has by default.
#pragma once

#include "pel/base/Geometry.h"

namespace pel {

// Hosts call Director::mainLoop this often; the director's animation
// interval starts at one frame and the test harness steps exactly one.
constexpr int kFramesPerSecond = 60;
constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

// The portrait frame, in pixels, of a director without a view, and the
// frame views and hosts open when nobody chose another.
constexpr Size kDefaultFrameSize(768, 1024);

}  // namespace pel
