#include "PhotoWriter.h"

#include <SDL.h>

#include <cstring>
#include <utility>

#include "pel/media/Image.h"

namespace pel::host {

namespace {

// ARGB8888 pixels (each a packed 32-bit word) turned in place into R, G, B
// bytes and an opaque alpha.
void toOpaqueRgba(std::vector<uint8_t>& px) {
    for (size_t i = 0; i + 4 <= px.size(); i += 4) {
        uint32_t v;
        std::memcpy(&v, &px[i], 4);
        px[i] = uint8_t(v >> 16);
        px[i + 1] = uint8_t(v >> 8);
        px[i + 2] = uint8_t(v);
        px[i + 3] = 255;
    }
}

}  // namespace

PhotoWriter::~PhotoWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();  // the worker empties the queue before it stops
}

void PhotoWriter::write(std::string path, int width, int height, std::vector<uint8_t> pixels, Pixels layout) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(Job{std::move(path), width, height, std::move(pixels), layout});
        if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

void PhotoWriter::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

std::vector<PhotoWriter::Result> PhotoWriter::takeFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(finished_, {});
}

size_t PhotoWriter::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + busy_;
}

void PhotoWriter::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping, and nothing left to write
        Job job = std::move(queue_.front());
        queue_.pop_front();
        ++busy_;
        lock.unlock();
        Result r;
        r.path = job.path;
        if (job.layout == Pixels::FrameArgb) toOpaqueRgba(job.rgba);
        r.written = Image::writePNG(job.path, job.width, job.height, job.rgba.data(), job.rgba.size(), r.error);
        job.rgba = {};
        lock.lock();
        finished_.push_back(std::move(r));
        --busy_;
        idle_.notify_all();
    }
    lock.unlock();
    // SDL keeps this thread's error text in storage of its own, which only
    // threads SDL started give back by themselves.
    SDL_TLSCleanup();
}

}  // namespace pel::host
