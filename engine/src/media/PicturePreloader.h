// Decodes pictures on worker threads ahead of their use, for the texture
// cache. A worker only reads files and decodes them into plain pixel
// buffers; the cache takes a buffer on the game thread and makes the image
// and the texture there, so it stays the only owner of textures.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pel {
namespace media {

class PicturePreloader {
public:
    struct Pixels {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };

    ~PicturePreloader();

    // Decodes these files (full paths), in order, dropping what an earlier
    // call decoded and nobody took unless it is asked for again. With more
    // than one worker, each takes the next file in order as it is free: the
    // first file (a scene's background, decoded longest) and the ones after
    // it decode side by side. Workers once started stay for later calls.
    void preload(const std::vector<std::string>& fullPaths, int workers = 1);
    // The decoded pixels of a file asked for: waits while the worker is
    // decoding it, decodes it here when it has not started yet. False when it
    // was not asked for or does not decode (the caller loads it its own way,
    // which reports why).
    bool take(const std::string& fullPath, Pixels& out);
    // Decoded buffers nobody has taken yet (tests).
    size_t waiting() const;
    // True when the workers have nothing they can do now: nothing queued, or
    // what is queued held back by the byte limit, and nothing being decoded
    // (tests).
    bool settled() const;

    // Decoded bytes kept at most; further pictures wait to be asked for.
    static constexpr size_t kMaxBytes = size_t(64) << 20;

private:
    enum class State { Queued, Decoding, Done, Failed };
    struct Item {
        State state = State::Queued;
        Pixels pixels;
    };
    void run();
    static bool decodeFile(const std::string& fullPath, Pixels& out);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Item> items_;
    std::deque<std::string> queue_;
    size_t bytes_ = 0;  // in Done items
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace media
}  // namespace pel
