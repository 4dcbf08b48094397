#include "media/AssetLookup.h"

#include <cstdio>

#include "pel/services/FileUtils.h"

namespace pel {
namespace media {

std::string assetFullPath(const std::string& name) {
    if (name.empty()) return "";
    return FileUtils::getInstance()->fullPathForFilename(name);
}

std::string findAsset(const std::string& name) {
    FileUtils* fu = FileUtils::getInstance();
    if (name.empty() || !fu->isFileExist(name)) return "";
    return fu->fullPathForFilename(name);
}

bool readWholeFile(const std::string& fullPath, std::vector<uint8_t>& out) {
    out.clear();
    FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) return false;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace media
}  // namespace pel
