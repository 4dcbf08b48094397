// What a test asks of the running game: a node of some type on stage, the
// picture a sprite shows, an effect being heard; and the way a test opens a
// scene.
#pragma once

#include <string>
#include <utility>

#include "pel/media/AudioEngine.h"
#include "pel/media/Texture.h"
#include "pel/scene/Node.h"
#include "pel/scene/Scene.h"
#include "pel/scene/Sprite.h"
#include "pel/testing/Harness.h"

namespace testsupport {

// The first node of type T at or under `root`, depth first; null when none.
template <class T>
T* findNode(pel::Node* root) {
    if (!root) return nullptr;
    if (auto* t = dynamic_cast<T*>(root)) return t;
    for (auto& c : root->getChildren())
        if (T* t = findNode<T>(c.get())) return t;
    return nullptr;
}

// True when the sprite shows the picture of this asset path (textures keep
// the full path the lookup found).
inline bool showsPicture(const pel::Sprite* sprite, const std::string& asset) {
    if (!sprite || !sprite->getTexture() || asset.empty()) return false;
    const std::string& path = sprite->getTexture()->getPath();
    return path == asset ||
           (path.size() > asset.size() && path.compare(path.size() - asset.size() - 1, std::string::npos, "/" + asset) == 0);
}

// True while an effect started with this path plays (or is paused).
inline bool effectPlaying(const std::string& path) {
    for (const auto& e : pel::AudioEngine::getInstance()->debugState().effects)
        if (e.path == path) return true;
    return false;
}

// Counts the starts of one effect from its construction on. The mixer runs
// in real time while a test runs in frames, so a short one-shot effect (a
// click) may be over before the test looks: "was it played" asks this.
class EffectStarts {
public:
    explicit EffectStarts(std::string path) : path_(std::move(path)), before_(count(path_)) {}
    bool any() const { return count(path_) > before_; }
    unsigned since() const { return count(path_) - before_; }

private:
    static unsigned count(const std::string& path) {
        const auto starts = pel::AudioEngine::getInstance()->debugState().effectStarts;
        auto it = starts.find(path);
        return it == starts.end() ? 0 : it->second;
    }
    std::string path_;
    unsigned before_;
};

// Steps `seconds` of frames and answers whether the effect was heard in any
// of them (playing already, or started meanwhile).
inline bool heardWithin(pel::testkit::Harness& h, const std::string& path, float seconds) {
    EffectStarts started(path);
    bool heard = effectPlaying(path);
    for (float t = 0; t < seconds; t += pel::testkit::kFrame) {
        h.step();
        heard = heard || effectPlaying(path);
    }
    return heard || started.any();
}

// Runs T::scene() through the director, lets it enter (one frame) and
// answers its layer of type T.
template <class T>
T* openScene(pel::testkit::Harness& h) {
    h.director()->runWithScene(T::scene());
    h.step();
    return findNode<T>(h.scene());
}

}  // namespace testsupport
