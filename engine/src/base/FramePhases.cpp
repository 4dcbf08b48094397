#include "pel/base/FramePhases.h"

#include <atomic>
#include <cstdio>
#include <thread>

namespace pel::frame_phases {

namespace {
std::atomic<bool> g_on{false};
std::thread::id g_thread;
Table g_table;

bool measuring() { return g_on.load(std::memory_order_relaxed) && std::this_thread::get_id() == g_thread; }
}  // namespace

bool enabled() { return measuring(); }

void setEnabled(bool on) {
    g_thread = std::this_thread::get_id();
    g_table = Table();
    g_on = on;
}

void add(Phase p, double ms) {
    if (measuring()) g_table.ms[static_cast<int>(p)] += ms;
}

void countUpload(size_t bytes) {
    if (!measuring()) return;
    ++g_table.uploads;
    g_table.uploadBytes += bytes;
}

Table take() {
    Table t = g_table;
    g_table = Table();
    return t;
}

const char* name(Phase p) {
    switch (p) {
        case Phase::Responses: return "responses";
        case Phase::Update: return "update";
        case Phase::SceneChange: return "scene change";
        case Phase::Visit: return "visit";
        case Phase::Upload: return "uploads";
        case Phase::EndFrame: return "end frame";
        case Phase::Readback: return "readback";
        case Phase::Present: return "present";
        case Phase::Photo: return "photo";
        case Phase::Java: return "java";
        case Phase::FileWrite: return "file writes";
        case Phase::Count: break;
    }
    return "?";
}

std::string describe(const Table& t) {
    std::string out;
    char part[96];
    for (int i = 0; i < static_cast<int>(Phase::Count); ++i) {
        const Phase p = static_cast<Phase>(i);
        if (t.ms[i] < 0.05) continue;
        if (p == Phase::Upload)
            std::snprintf(part, sizeof part, "%s%s %.1f (%d, %.1f MB)", out.empty() ? "" : ", ", name(p), t.ms[i],
                          t.uploads, double(t.uploadBytes) / (1024.0 * 1024.0));
        else
            std::snprintf(part, sizeof part, "%s%s %.1f", out.empty() ? "" : ", ", name(p), t.ms[i]);
        out += part;
    }
    return out.empty() ? "nothing measured" : out;
}

}  // namespace pel::frame_phases
