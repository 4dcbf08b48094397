#include "ScenePictures.h"

#include <typeindex>
#include <typeinfo>
#include <utility>

#include "ChalkCuttingScene.h"
#include "ClotheSelection.h"
#include "EndGameScene.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"
#include "pel/media/Texture.h"

namespace ScenePictures {

std::vector<std::string> foldersAfter(const pel::Layer* scene) {
    if (!scene) return {};
    // The steps in the order a player goes through them; going back reaches
    // scenes whose pictures are still in the cache.
    static const std::pair<std::type_index, std::vector<std::string>> kNext[] = {
        {typeid(MainMenuScene), {"Images/2_CharacterSelection"}},
        {typeid(ModeSelectionScene), {"Images/3_ClothSelection", "Images/4_SprayIroning"}},
        {typeid(ClotheSelection), {"Images/5_ChalkSewingCutting"}},
        {typeid(ChalkCuttingScene), {"Images/6_DecorationScene"}},
        {typeid(EndGameScene), {"Images/2_CharacterSelection"}},
    };
    const std::type_index mine(typeid(*scene));
    for (const auto& entry : kNext)
        if (entry.first == mine) return entry.second;
    return {};
}

void preloadAfter(const pel::Layer* scene) {
    std::vector<std::string> folders = foldersAfter(scene);
    if (!folders.empty()) pel::TextureCache::getInstance()->preloadFolders(folders);
}

}  // namespace ScenePictures
