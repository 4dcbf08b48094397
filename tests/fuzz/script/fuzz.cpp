// The desktop host's input-script reader: every event it hands out has a
// frame from 1 and, for the finger, a finite point near the frame.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "InputScript.h"
#include "pel/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pel::logcapture::setEcho(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    int w = 768, h = 1024;
    pel::host::scriptFrameSize(text, w, h);
    long last = 0;
    for (const pel::host::InputEvent& e : pel::host::parseScript(text, "fuzz", w, h)) {
        if (e.frame < 1 || e.frame < last) std::abort();
        last = e.frame;
        if (pel::host::hasPosition(e.kind) &&
            (!std::isfinite(e.x) || !std::isfinite(e.y) || std::fabs(e.x) > 3.0f * w || std::fabs(e.y) > 3.0f * h))
            std::abort();
    }
    pel::logcapture::clear();
    return 0;
}
