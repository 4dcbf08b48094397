#include "pel/media/Texture.h"

#include "media/AssetLookup.h"
#include "pel/base/Log.h"
#include "pel/media/Image.h"
#include "pel/scene/Director.h"

namespace pel {

Texture* Texture::createWithImage(Image* image) {
    if (!image) return nullptr;
    auto* t = new Texture();
    t->width_ = image->getWidth();
    t->height_ = image->getHeight();
    t->image_ = image;
    t->autorelease();
    return t;
}

Size Texture::getContentSize() const {
    float f = Director::getInstance()->getContentScaleFactor();
    if (f <= 0) f = 1;
    return Size(width_ / f, height_ / f);
}

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();  // lives for the process
    return cache;
}

Texture* TextureCache::addImage(const std::string& path) {
    std::string full = media::assetFullPath(path);
    if (full.empty()) {
        log("TextureCache: file not found: %s", path.c_str());
        return nullptr;
    }
    auto it = cache_.find(full);
    if (it != cache_.end()) return it->second.get();
    Image* img = Image::createWithFile(full);
    if (!img) {
        log("TextureCache: cannot load %s", path.c_str());
        return nullptr;
    }
    Texture* t = Texture::createWithImage(img);
    t->setPath(full);
    cache_[full] = t;
    return t;
}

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

void TextureCache::reloadAllTextures() {
    for (auto& kv : cache_) kv.second->dropBackend();
}

}  // namespace pel
