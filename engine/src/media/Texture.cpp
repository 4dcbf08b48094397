#include "pel/media/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "media/AssetLookup.h"
#include "media/PicturePreloader.h"
#include "media/PictureSizes.h"
#include "media/PixelMemory.h"
#include "pel/base/Log.h"
#include "pel/media/Image.h"
#include "pel/render/Renderer.h"
#include "pel/scene/Director.h"
#include "pel/services/FileUtils.h"

namespace pel {

namespace {
std::atomic<size_t> g_liveTextureBytes{0};
}

Texture* Texture::createWithImage(Image* image) {
    if (!image) return nullptr;
    auto* t = new Texture();
    t->width_ = image->getWidth();
    t->height_ = image->getHeight();
    t->image_ = image;
    g_liveTextureBytes += t->bytes();
    t->autorelease();
    return t;
}

Texture::~Texture() { g_liveTextureBytes -= bytes(); }

size_t Texture::liveBytes() { return g_liveTextureBytes.load(); }

Size Texture::getContentSize() const {
    float f = Director::getInstance()->getContentScaleFactor();
    if (f <= 0) f = 1;
    return Size(width_ / f, height_ / f);
}

TextureCache::TextureCache() : preloader_(std::make_unique<media::PicturePreloader>()) {
    media::returnPixelPagesWhenFreed();
}
TextureCache::~TextureCache() = default;

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();  // lives for the process
    return cache;
}

namespace {

// What stands in for a picture that cannot be shown: its own size, pale grey
// with a magenta frame and cross, so that it is plainly not the real one.
Image* placeholderImage(int w, int h) {
    Image* img = Image::create(w, h);
    const uint8_t fill[4] = {220, 220, 220, 255}, mark[4] = {230, 0, 160, 255};
    const int edge = std::max(2, std::min(w, h) / 64);
    uint8_t* px = img->getData();
    for (int y = 0; y < h; ++y) {
        // The columns where the two diagonals cross this row.
        int a = int(int64_t(y) * w / h), b = w - 1 - a;
        for (int x = 0; x < w; ++x, px += 4) {
            bool frame = x < edge || y < edge || x >= w - edge || y >= h - edge;
            bool cross = std::abs(x - a) < edge || std::abs(x - b) < edge;
            std::memcpy(px, frame || cross ? mark : fill, 4);
        }
    }
    return img;
}

}  // namespace

Texture* TextureCache::addImage(const std::string& path) {
    std::string full = media::assetFullPath(path);
    const std::string key = full.empty() ? "missing:" + path : full;
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second.get();
    Image* img = nullptr;
    media::PicturePreloader::Pixels px;
    if (!full.empty() && preloader_->take(full, px)) img = Image::createWithPixels(px.width, px.height, std::move(px.rgba));
    if (!img && !full.empty()) img = Image::createWithFile(full);
    if (img) {
        Texture* t = Texture::createWithImage(img);
        t->setPath(full);
        cache_[key] = t;
        return t;
    }
    const char* why = full.empty() ? "missing" : "there but cannot be decoded";
    int w = 0, h = 0;
    if (!media::recordedPictureSize(path, w, h)) {
        log("TextureCache: picture %s is %s, and no size is recorded for it: nothing is drawn", path.c_str(), why);
        return nullptr;
    }
    log("TextureCache: picture %s is %s; drawn as a %dx%d placeholder", path.c_str(), why, w, h);
    Texture* t = Texture::createWithImage(placeholderImage(w, h));
    t->setPath("placeholder:" + path);
    cache_[key] = t;
    return t;
}

void TextureCache::preloadFolders(const std::vector<std::string>& folders, Order order, int workers) {
    namespace fs = std::filesystem;
    FileUtils* fu = FileUtils::getInstance();
    std::vector<std::string> files;
    std::map<std::string, uintmax_t> sizes;  // LargestFirst's
    for (const std::string& folder : folders) {
        const fs::path dir = fs::path(fu->getAssetRoot()) / folder;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) {
            log("TextureCache: no picture folder %s to decode ahead", folder.c_str());
            continue;
        }
        for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& p = it->path();
            const std::string ext = p.extension().string();
            if (!it->is_regular_file(ec) || (ext != ".png" && ext != ".jpg")) continue;
            // The same key addImage makes for this picture.
            const std::string full = media::findAsset(folder + "/" + fs::relative(p, dir, ec).generic_string());
            if (full.empty() || cache_.count(full)) continue;
            files.push_back(full);
            if (order == Order::LargestFirst) {
                std::error_code sizeError;
                const uintmax_t bytes = it->file_size(sizeError);
                sizes[full] = sizeError ? 0 : bytes;
            }
        }
    }
    std::sort(files.begin(), files.end());
    if (order == Order::LargestFirst)
        std::stable_sort(files.begin(), files.end(),
                         [&sizes](const std::string& a, const std::string& b) { return sizes[a] > sizes[b]; });
    preloader_->preload(files, workers);
}

size_t TextureCache::preloadedCount() const { return preloader_->waiting(); }

bool TextureCache::preloadSettled() const { return preloader_->settled(); }

Texture* TextureCache::textureForKey(const std::string& path) const {
    auto it = cache_.find(path);
    if (it != cache_.end()) return it->second.get();
    std::string full = media::findAsset(path);
    if (full.empty()) return nullptr;
    it = cache_.find(full);
    return it == cache_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* t) {
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
        if (it->second.get() == t) {
            cache_.erase(it);
            return;
        }
}

void TextureCache::removeAllTextures() { cache_.clear(); }

void TextureCache::removeUnusedTextures() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second->getReferenceCount() == 1)
            it = cache_.erase(it);
        else
            ++it;
    }
}

void TextureCache::uploadAhead(Renderer& renderer, size_t bytes) {
    struct Due {
        Texture* texture;
        size_t left;
        bool begun;
    };
    std::vector<Due> due;
    for (const auto& kv : cache_) {
        Texture* t = kv.second.get();
        // Held by the cache alone: no node draws it, and the next scene
        // change drops it.
        if (t->getReferenceCount() <= 1) continue;
        const size_t left = renderer.bytesToUpload(t);
        if (left > 0) due.push_back({t, left, left < t->bytes()});
    }
    if (due.empty()) return;
    // The cache's order (by path) breaks ties: the same pictures go in the
    // same frames every run.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        if (a.begun != b.begun) return a.begun;
        return a.left > b.left;
    });
    for (const Due& d : due) {
        if (bytes == 0) break;
        const size_t sent = renderer.uploadPart(d.texture, bytes);
        bytes -= std::min(sent, bytes);
        if (sent < d.left) break;  // the rest of it waits for the next frame
    }
}

void TextureCache::reloadAllTextures() {
    for (auto& kv : cache_) kv.second->dropBackend();
}

}  // namespace pel
