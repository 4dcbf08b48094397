#include "ScenePictures.h"

#include "PhonePictures.h"
#include "StepOrder.h"
#include "pel/media/Texture.h"

namespace ScenePictures {

std::vector<std::string> foldersAfter(const pel::Layer* scene) {
    const StepOrder::Entry* step = StepOrder::entryOf(scene);
    if (!step) return {};
    // On a phone, with the pictures drawn for phones in place of theirs.
    std::vector<std::string> folders = step->preload;
    for (const std::string& folder : step->preload)
        for (std::string& phone : PhonePictures::foldersFor(folder)) folders.push_back(std::move(phone));
    return folders;
}

void preloadAfter(const pel::Layer* scene) {
    // A step with nothing to decode ahead still asks: what was decoded for it
    // and it did not draw goes, rather than waiting for a later step's call.
    if (StepOrder::entryOf(scene)) pel::TextureCache::getInstance()->preloadFolders(foldersAfter(scene));
}

void preloadMenu(pel::Size frame, pel::TextureCache::Order order, int workers) {
    std::vector<std::string> folders = {kMenuFolder};
    for (std::string& phone : PhonePictures::foldersFor(kMenuFolder, frame)) folders.push_back(std::move(phone));
    pel::TextureCache::getInstance()->preloadFolders(folders, order, workers);
}

}  // namespace ScenePictures
