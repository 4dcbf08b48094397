// Textures and the texture cache.
//
// A texture knows its size in pixels and holds the backend's GPU/software
// texture when a renderer exists; without one (logic tests) it still has its
// size, so layout maths work the same everywhere.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pel/base/Geometry.h"
#include "pel/base/Ref.h"
#include "pel/base/RefPtr.h"

namespace pel {

class Image;
class Renderer;
namespace media {
class PicturePreloader;
}

class Texture : public Ref {
public:
    // Backend storage; created by the renderer that draws the texture.
    struct Backend {
        virtual ~Backend() = default;
    };

    static Texture* createWithImage(Image* image);
    ~Texture() override;
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Size in points: pixels divided by the director's content scale factor.
    Size getContentSize() const;
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& p) { path_ = p; }

    Image* getImage() const { return image_.get(); }  // kept for backend (re)uploads
    Backend* getBackend() const { return backend_.get(); }
    void setBackend(std::unique_ptr<Backend> b) { backend_ = std::move(b); }
    void dropBackend() { backend_.reset(); }
    // The picture's pixel bytes (RGBA), and those of every texture alive.
    size_t bytes() const { return size_t(width_) * size_t(height_) * 4; }
    static size_t liveBytes();

private:
    Texture() = default;
    int width_ = 0, height_ = 0;
    std::string path_;
    RefPtr<Image> image_;
    std::unique_ptr<Backend> backend_;
};

class TextureCache {
public:
    static TextureCache* getInstance();

    // Loads (or returns the cached) texture for a file found by FileUtils'
    // lookup rule. A file that is missing or cannot be decoded is logged as
    // such and, when the asset tools recorded its size, drawn as a
    // placeholder of that size (path "placeholder:<name>") so that layouts
    // and touch targets stay; else the result is null.
    Texture* addImage(const std::string& path);
    Texture* textureForKey(const std::string& path) const;
    void removeTexture(Texture* t);
    void removeAllTextures();
    // Drops textures that nothing but the cache holds (called on scene change).
    void removeUnusedTextures();
    // Renderer re-created: forget all backend textures; they are uploaded again on next draw.
    void reloadAllTextures();
    size_t count() const { return cache_.size(); }

    // Uploads to `renderer` up to about `bytes` of the cached pictures that
    // something holds (a scene built and not drawn yet, as a transition's
    // incoming scene while the outgoing one still shows) and it has not
    // uploaded: a picture begun in an earlier frame first, then the largest
    // first, a large one in bands of rows over frames. So a scene's first
    // frame finds its pictures uploaded. The director calls it every frame;
    // renderers that keep no copies upload nothing.
    void uploadAhead(Renderer& renderer, size_t bytes = kUploadAheadBytes);
    static constexpr size_t kUploadAheadBytes = size_t(1) << 20;

    // Decodes every picture under these asset folders (e.g. the next
    // scene's, "Images/5_ChalkSewingCutting") on a worker thread, so that
    // addImage finds them decoded; what an earlier call decoded and nobody
    // used is dropped. The textures are still made by addImage, here.
    // The worker takes them by name, or the largest files first (a scene's
    // background, which it draws first and which decodes longest). With
    // `workers` above one, as many take the files side by side (the first
    // scene, which waits for them).
    enum class Order { ByName, LargestFirst };
    void preloadFolders(const std::vector<std::string>& folders, Order order = Order::ByName, int workers = 1);
    // Pictures decoded ahead and not used yet (tests).
    size_t preloadedCount() const;
    // True once the worker has decoded all it can of what was asked (tests).
    bool preloadSettled() const;

private:
    TextureCache();
    ~TextureCache();
    std::map<std::string, RefPtr<Texture>> cache_;
    std::unique_ptr<media::PicturePreloader> preloader_;
};

}  // namespace pel
