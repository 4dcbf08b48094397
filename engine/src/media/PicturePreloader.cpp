#include "media/PicturePreloader.h"

#include <algorithm>

#include "media/AssetLookup.h"
#include "pel/media/Image.h"
#include "pel/media/ImageCodec.h"
#include "pel/platform/Backends.h"

namespace pel {
namespace media {

PicturePreloader::~PicturePreloader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& w : workers_) w.join();
}

void PicturePreloader::preload(const std::vector<std::string>& fullPaths, int workers) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // What the last call queued and nobody took goes, unless asked for again.
        for (auto it = items_.begin(); it != items_.end();) {
            const bool again = std::find(fullPaths.begin(), fullPaths.end(), it->first) != fullPaths.end();
            if (again || it->second.state == State::Decoding) {
                ++it;
                continue;
            }
            if (it->second.state == State::Done) bytes_ -= it->second.pixels.rgba.size();
            it = items_.erase(it);
        }
        // The queue follows this call's order; a picture still queued from
        // the last one keeps its place in it.
        queue_.clear();
        for (const std::string& p : fullPaths) {
            auto it = items_.find(p);
            if (it == items_.end()) it = items_.emplace(p, Item{}).first;
            else if (it->second.state != State::Queued) continue;
            if (std::find(queue_.begin(), queue_.end(), p) == queue_.end()) queue_.push_back(p);
        }
        // No more workers than files to decode.
        const size_t wanted = std::min(size_t(std::max(workers, 1)), queue_.size());
        while (workers_.size() < wanted) workers_.emplace_back([this] { run(); });
    }
    changed_.notify_all();
}

bool PicturePreloader::take(const std::string& fullPath, Pixels& out) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = items_.find(fullPath);
    if (it == items_.end()) return false;
    if (it->second.state == State::Queued) {
        // Needed now: decode it here rather than wait for the ones before it.
        queue_.erase(std::remove(queue_.begin(), queue_.end(), fullPath), queue_.end());
        items_.erase(it);
        lock.unlock();
        return decodeFile(fullPath, out);
    }
    changed_.wait(lock, [&] { return items_.at(fullPath).state != State::Decoding; });
    it = items_.find(fullPath);
    const bool ok = it->second.state == State::Done;
    if (ok) {
        bytes_ -= it->second.pixels.rgba.size();
        out = std::move(it->second.pixels);
    }
    items_.erase(it);
    lock.unlock();
    changed_.notify_all();  // room again for a worker held back by the byte limit
    return ok;
}

size_t PicturePreloader::waiting() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return size_t(std::count_if(items_.begin(), items_.end(),
                                [](const auto& kv) { return kv.second.state == State::Done; }));
}

bool PicturePreloader::settled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    const bool decoding = std::any_of(items_.begin(), items_.end(),
                                      [](const auto& kv) { return kv.second.state == State::Decoding; });
    return !decoding && (queue_.empty() || bytes_ >= kMaxBytes);
}

void PicturePreloader::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || (!queue_.empty() && bytes_ < kMaxBytes); });
        if (stopping_) return;
        const std::string path = queue_.front();
        queue_.pop_front();
        items_[path].state = State::Decoding;
        lock.unlock();
        Pixels px;
        const bool ok = decodeFile(path, px);
        lock.lock();
        Item& item = items_[path];  // only its worker removes a decoding item's entry: never
        item.state = ok ? State::Done : State::Failed;
        if (ok) {
            bytes_ += px.rgba.size();
            item.pixels = std::move(px);
        }
        changed_.notify_all();
    }
}

bool PicturePreloader::decodeFile(const std::string& fullPath, Pixels& out) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(fullPath, bytes)) return false;
    ImageFormat fmt = Image::detectFormat(bytes.data(), bytes.size());
    ImageCodec* codec = backends::images();
    if (fmt == ImageFormat::Unknown || !codec) return false;
    ImageCodec::Step failed;
    std::string error;
    return codec->decode(bytes.data(), bytes.size(), fmt, PictureLimits{}, out.width, out.height, out.rgba, failed,
                         error);
}

}  // namespace media
}  // namespace pel
