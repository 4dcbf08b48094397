#include "IconFiles.h"

#include "pel/services/FileUtils.h"

namespace IconFiles {

namespace {
constexpr size_t kMaxNameBytes = 200;  // leaves room for ".png" and a temporary suffix
}

std::string safeFileName(const std::string& gameName) {
    std::string out;
    out.reserve(gameName.size());
    for (char ch : gameName) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) continue;
        if (ch == '/' || ch == '\\') {
            out += '_';
        } else if (ch == '.' && (out.empty() || out.back() == '.')) {
            continue;  // no leading dot, no ".."
        } else {
            out += ch;
        }
    }
    if (out.size() > kMaxNameBytes) {
        out.resize(kMaxNameBytes);
        // Never end inside a UTF-8 sequence.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
        if (!out.empty() && (static_cast<unsigned char>(out.back()) & 0x80)) out.pop_back();
    }
    // No trailing dot either: with ".png" after it the file would read "name..png".
    while (!out.empty() && out.back() == '.') out.pop_back();
    return out;
}

std::string localImagePath(const std::string& gameName) {
    return localImagePath(gameName, pel::FileUtils::getInstance()->getWritablePath());
}

std::string localImagePath(const std::string& gameName, const std::string& writableDir) {
    std::string name = safeFileName(gameName);
    if (name.empty()) return "";
    return writableDir + name + ".png";
}

}  // namespace IconFiles
