// Where the time of a frame goes, for finding long frames: while switched on
// (the desktop host does when PEL_FRAME_PHASES is set), the game thread adds
// the wall-clock time of each phase it runs to the current frame's table,
// and counts the pictures it uploads; the host takes the table once a frame.
// Switched off, a phase costs one test of a flag.
//
// Only the thread that switched it on (the game thread) is measured; other
// threads' scopes cost a test and add nothing.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace pel::frame_phases {

enum class Phase {
    Responses,    // finished HTTP transfers reaching their callbacks
    Update,       // the scheduler: timers, actions, update callbacks
    SceneChange,  // a new scene entering, the old one leaving
    Visit,        // walking the scene and handing its draws to the renderer
    Upload,       // pictures made into textures (inside Visit)
    EndFrame,     // the renderer's last draws of the frame
    Readback,     // reading a drawn frame back into memory
    Present,      // showing the frame (a GL driver draws the queued work here)
    Photo,        // the host handing a kept frame to its writer
    Java,         // the host's per-frame call into the Java side
    FileWrite,    // a file written whole (inside the phase it ran in)
    Count
};

struct Table {
    double ms[static_cast<int>(Phase::Count)] = {};
    int uploads = 0;
    size_t uploadBytes = 0;
};

bool enabled();
void setEnabled(bool on);
void add(Phase p, double ms);
void countUpload(size_t bytes);
// The table of the frame so far, cleared for the next (measuring thread).
Table take();
const char* name(Phase p);
// "update 1.2, visit 3.4, uploads 2.0 (2, 5.1 MB), present 1.0": the phases
// that took at least 0.05 ms.
std::string describe(const Table& t);

// Adds the time from its making to its end to `p`, when switched on.
class Scope {
public:
    explicit Scope(Phase p) : phase_(p), on_(enabled()) {
        if (on_) start_ = std::chrono::steady_clock::now();
    }
    ~Scope() {
        if (on_) add(phase_, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count());
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    Phase phase_;
    bool on_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace pel::frame_phases
