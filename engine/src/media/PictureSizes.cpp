#include "media/PictureSizes.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "pel/base/Log.h"
#include "pel/services/FileUtils.h"

namespace pel {
namespace media {

namespace {

// Sides beyond this are not a real picture's (and would ask for gigabytes).
constexpr int kMaxSide = 16384;

struct Sizes {
    std::string root;  // the asset root the list was read from
    std::map<std::string, std::pair<int, int>> byPath;
};

const Sizes& sizesFor(const std::string& root) {
    static Sizes sizes;
    static bool read = false;
    if (read && sizes.root == root) return sizes;
    read = true;
    sizes = Sizes{root, {}};
    std::ifstream in(root + kPictureSizesFile);
    if (!in) return sizes;  // no list: no placeholders
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        int w = 0, h = 0;
        std::string path;
        if (!(words >> w >> h) || !std::getline(words >> std::ws, path) || path.empty() || w <= 0 || h <= 0 ||
            w > kMaxSide || h > kMaxSide) {
            log("picture sizes: line %d of %s%s skipped", number, root.c_str(), kPictureSizesFile);
            continue;
        }
        sizes.byPath[path] = {w, h};
    }
    return sizes;
}

}  // namespace

bool recordedPictureSize(const std::string& name, int& width, int& height) {
    FileUtils* fu = FileUtils::getInstance();
    const std::string& root = fu->getAssetRoot();
    const Sizes& sizes = sizesFor(root);
    if (sizes.byPath.empty()) return false;
    for (const std::string& candidate : fu->lookupCandidates(name)) {
        if (candidate.compare(0, root.size(), root) != 0) continue;
        auto it = sizes.byPath.find(candidate.substr(root.size()));
        if (it == sizes.byPath.end()) continue;
        width = it->second.first;
        height = it->second.second;
        return true;
    }
    return false;
}

}  // namespace media
}  // namespace pel
