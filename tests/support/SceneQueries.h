// What a test asks of the running game: a node of some type on stage, an
// effect being heard.
#pragma once

#include <string>

#include "pel/media/AudioEngine.h"
#include "pel/scene/Node.h"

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

// True while an effect started with this path plays (or is paused).
inline bool effectPlaying(const std::string& path) {
    for (const auto& e : pel::AudioEngine::getInstance()->debugState().effects)
        if (e.path == path) return true;
    return false;
}

}  // namespace testsupport
