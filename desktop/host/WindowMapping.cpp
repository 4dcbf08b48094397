#include "WindowMapping.h"

#include <algorithm>
#include <cmath>

namespace pel::host {

WindowFit fitFrame(Size frame, Size available) {
    WindowFit fit;
    fit.width = int(frame.width);
    fit.height = int(frame.height);
    if (frame.width <= 0 || frame.height <= 0 || available.width <= 0 || available.height <= 0) return fit;
    float s = std::min({1.0f, available.width / frame.width, available.height / frame.height});
    if (s >= 1) return fit;
    fit.scale = s;
    fit.width = std::max(1, int(std::floor(frame.width * s)));
    fit.height = std::max(1, int(std::floor(frame.height * s)));
    return fit;
}

Vec2 windowToFramePixels(Vec2 window, Size windowSize, Size frame) {
    float sx = windowSize.width > 0 ? frame.width / windowSize.width : 1;
    float sy = windowSize.height > 0 ? frame.height / windowSize.height : 1;
    return Vec2(window.x * sx, window.y * sy);
}

Vec2 framePixelsToWorld(Vec2 p, Size frame) { return Vec2(p.x, frame.height - p.y); }

}  // namespace pel::host
