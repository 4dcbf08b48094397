// What showMessageBox needs from the platform to pop a box up on screen.
// Backends implement it (engine/src/backends/); the one in use comes from
// pel/platform/Backends.h.
#pragma once

#include <string>

namespace pel {

class MessageBoxDisplay {
public:
    virtual ~MessageBoxDisplay() = default;
    // An information box with one button; returns when it is closed.
    virtual void show(const std::string& title, const std::string& message) = 0;
};

}  // namespace pel
