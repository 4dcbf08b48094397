// Where the icons of promoted games are kept: one PNG per game in the
// writable directory, named after the game. The name comes from the
// configuration server, so it is made safe before it becomes a file name.
#pragma once

#include <string>

namespace IconFiles {

// The name as a plain file name: path separators become '_', control
// characters are dropped, runs of dots shrink to one, leading and trailing
// dots go (so the file, with ".png" after it, never holds ".."), and the
// result is at most 200 bytes. "" when nothing usable is left (no icon).
std::string safeFileName(const std::string& gameName);

// The icon's file: writable directory + safe name + ".png"; "" when the
// name gives no file name.
std::string localImagePath(const std::string& gameName);
// The same in the given writable directory (ending with '/'), for callers
// that make many paths at once.
std::string localImagePath(const std::string& gameName, const std::string& writableDir);

}  // namespace IconFiles
