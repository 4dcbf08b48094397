#include "PhonePictures.h"

#include "ScreenEdge.h"
#include "pel/scene/Director.h"

namespace PhonePictures {

namespace {

constexpr const char* kPhoneFolder = "Images/Phone/";
constexpr const char* kScenesFolder = "Images/";

// The pictures drawn again for phones.
const char* const kDrawnForPhones[] = {
    "Images/1_MainMenu/bg_mainmenu.png",
    "Images/3_ClothSelection/bg_cloth_selection.png",
    "CrossPromoX/cpx_scene_quibo_portrait.png",
    "CrossPromoX/cpx_scene_lorvanta_portrait.png",
};

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Where the phone's picture (or folder) of `path` is: the same path under
// kPhoneFolder, the scenes' folder left out.
std::string phonePath(const std::string& path) {
    return kPhoneFolder + (startsWith(path, kScenesFolder) ? path.substr(std::string(kScenesFolder).size()) : path);
}

}  // namespace

std::string pictureFor(const std::string& path) {
    if (!ScreenEdge::narrowFrame()) return path;
    for (const char* drawn : kDrawnForPhones)
        if (path == drawn) return phonePath(path);
    return path;
}

std::vector<std::string> foldersFor(const std::string& folder, pel::Size frame) {
    if (!ScreenEdge::narrow(frame) || folder.empty()) return {};
    for (const char* drawn : kDrawnForPhones)
        if (startsWith(drawn, folder + "/")) return {phonePath(folder)};
    return {};
}

std::vector<std::string> foldersFor(const std::string& folder) {
    return foldersFor(folder, pel::Director::getInstance()->getWinSize());
}

}  // namespace PhonePictures
