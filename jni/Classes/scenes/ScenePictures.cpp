#include "ScenePictures.h"

#include "StepOrder.h"
#include "pel/media/Texture.h"

namespace ScenePictures {

std::vector<std::string> foldersAfter(const pel::Layer* scene) {
    const StepOrder::Entry* step = StepOrder::entryOf(scene);
    return step ? step->preload : std::vector<std::string>{};
}

void preloadAfter(const pel::Layer* scene) {
    // A step with nothing to decode ahead still asks: what was decoded for it
    // and it did not draw goes, rather than waiting for a later step's call.
    if (const StepOrder::Entry* step = StepOrder::entryOf(scene))
        pel::TextureCache::getInstance()->preloadFolders(step->preload);
}

void preloadMenu() { pel::TextureCache::getInstance()->preloadFolders({kMenuFolder}); }

}  // namespace ScenePictures
