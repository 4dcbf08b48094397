// Where drawing code finds its files. Everything that turns a relative asset
// name into a real path goes through assetFullPath, so the lookup rule lives
// in exactly one place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pel {
namespace media {

// Full path of an existing file by FileUtils' lookup rule, or "" when none
// matches (FileUtils reports the miss: log line, popup when switched on).
std::string assetFullPath(const std::string& name);
// Same without reporting a miss: for optional files and tried alternatives.
std::string findAsset(const std::string& name);

// Reads a whole file; false when it cannot be opened.
bool readWholeFile(const std::string& fullPath, std::vector<uint8_t>& out);

// Folder part of a path ("a/b/c.plist" -> "a/b/", "c.plist" -> "").
std::string folderOf(const std::string& path);

}  // namespace media
}  // namespace pel
