// Writes photos (PNG files) on a thread of its own, so that converting and
// encoding a frame never holds up the game thread. The caller hands over a plain copy
// of the pixels; the writer owns it from then on. Results come back to the
// caller's thread through takeFinished(), in the order the photos were
// given, so that whatever reports them (the log) stays on that thread.
//
// flush() waits until every photo given so far is on disk (or has failed);
// the destructor flushes too, so no photo given is lost.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pel::host {

class PhotoWriter {
public:
    struct Result {
        std::string path;
        bool written = false;
        std::string error;  // why, when not written
    };

    PhotoWriter() = default;
    ~PhotoWriter();
    PhotoWriter(const PhotoWriter&) = delete;
    PhotoWriter& operator=(const PhotoWriter&) = delete;

    // How the given pixels lie: R, G, B, A bytes as the PNG stores them, or
    // a frame as SDL's renderers read it back (ARGB8888, alpha meaningless),
    // which the writer's thread turns into opaque RGBA.
    enum class Pixels { Rgba, FrameArgb };
    // Queues `pixels` (width * height * 4 bytes, rows top to bottom) to be
    // written as a PNG at `path`.
    void write(std::string path, int width, int height, std::vector<uint8_t> pixels, Pixels layout = Pixels::Rgba);
    // Blocks until the queue is empty and nothing is being written.
    void flush();
    // The results of the writes finished since the last call, oldest first.
    std::vector<Result> takeFinished();
    // Photos given but not yet finished.
    size_t pending() const;

private:
    struct Job {
        std::string path;
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        Pixels layout = Pixels::Rgba;
    };
    void work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a job queued, or stop
    std::condition_variable idle_;  // a job finished
    std::deque<Job> queue_;
    std::vector<Result> finished_;
    size_t busy_ = 0;  // jobs taken off the queue and not finished
    bool stop_ = false;
    std::thread thread_;  // started by the first write
};

}  // namespace pel::host
