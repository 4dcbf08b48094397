#include "ScenePictures.h"

#include "StepOrder.h"
#include "pel/media/Texture.h"

namespace ScenePictures {

std::vector<std::string> foldersAfter(const pel::Layer* scene) {
    const StepOrder::Entry* step = StepOrder::entryOf(scene);
    return step ? step->preload : std::vector<std::string>{};
}

void preloadAfter(const pel::Layer* scene) {
    std::vector<std::string> folders = foldersAfter(scene);
    if (!folders.empty()) pel::TextureCache::getInstance()->preloadFolders(folders);
}

}  // namespace ScenePictures
