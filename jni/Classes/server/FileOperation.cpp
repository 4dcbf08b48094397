#include "FileOperation.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "OutsideBounds.h"
#include "pel/base/Log.h"
#include "pel/services/FileUtils.h"

namespace {

// The whole file, or nothing when it is missing, cannot be read or is over
// outside::kCacheBytes (then left as it is: the next good answer replaces it).
std::optional<std::string> readWhole(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (errno != ENOENT) pel::log("cannot read %s: %s", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    std::string text;
    char buf[65536];
    size_t n;
    bool over = false;
    while (!over && (n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        over = text.size() + n > outside::kCacheBytes;
        if (!over) text.append(buf, n);
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (over) {
        pel::log("SDK::cache %s refused: over the bound of %zu bytes (outside::kCacheBytes)", path.c_str(),
                 outside::kCacheBytes);
        return std::nullopt;
    }
    if (failed) {
        pel::log("cannot read %s", path.c_str());
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::string FileOperation::cachePath() { return pel::FileUtils::getInstance()->getWritablePath() + "ads.data"; }

void FileOperation::saveToFile(const std::string& text) {
    std::string path = cachePath();
    if (text.size() > outside::kCacheBytes) {
        pel::log("SDK::cache not written: %zu bytes, over the bound of %zu (outside::kCacheBytes)", text.size(),
                 outside::kCacheBytes);
        return;
    }
    // Written to a temporary file, synced and renamed over the old cache
    // (AtomicFile), so a half-written answer can never be read at the next start.
    if (!pel::FileUtils::getInstance()->writeStringToFile(text, path)) pel::log("can not create file %s", path.c_str());
}

std::string FileOperation::readFile() {
    pel::FileUtils* fu = pel::FileUtils::getInstance();
    // No "file not found" box for the cache or the bundled stand-in; the rest
    // of the game keeps the switch as it was.
    const bool popups = fu->isPopupNotify();
    fu->setPopupNotify(false);
    const std::string path = cachePath();
    // A cache that exists but cannot be read counts as no cache.
    std::optional<std::string> cached;
    if (fu->isFileExist(path)) cached = readWhole(path);
    std::string result;
    if (cached) {
        result = std::move(*cached);
    } else {
        result = fu->getStringFromFile(fu->fullPathForFilename("SampleJson.txt"));
        pel::log("str %s", result.c_str());
    }
    fu->setPopupNotify(popups);
    pel::log("%s", result.c_str());
    return result;
}
