// Where the icons of promoted games are kept: one PNG per game in the
// writable directory, named after the game. The name comes from the
// configuration server, so it is made safe before it becomes a file name.
#pragma once

#include <string>
#include <vector>

namespace IconFiles {

// The name as a plain file name: path separators become '_', control
// characters (C0, DEL and C1) and the marks that reorder text (bidirectional
// embeddings, overrides, isolates and the direction marks) are dropped, runs
// of dots shrink to one, leading and trailing dots go (so the file, with
// ".png" after it, never holds ".."), and the result is at most 200 bytes.
// "" when nothing usable is left (no icon).
std::string safeFileName(const std::string& gameName);

// The icon's file: writable directory + safe name + ".png"; "" when the
// name gives no file name.
std::string localImagePath(const std::string& gameName);
// The same in the given writable directory (ending with '/'), for callers
// that make many paths at once.
std::string localImagePath(const std::string& gameName, const std::string& writableDir);

// What saving a downloaded icon came to.
struct Saved {
    bool saved = false;
    bool refused = false;  // over a bound (outside::kIconSide), not broken
    std::string why;       // when not saved
};

// Decodes a downloaded icon (within outside::kIconSide, refused from its
// header before decoding when larger) and writes it as a PNG at `path`
// atomically, so a failure leaves an earlier icon whole. No engine object,
// no log: it runs on the HTTP client's worker, off the game thread.
Saved saveDownloaded(const std::vector<char>& body, const std::string& path);

}  // namespace IconFiles
