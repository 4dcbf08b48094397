#include "IconFiles.h"

#include <cstdint>

#include "OutsideBounds.h"
#include "pel/media/Image.h"
#include "pel/services/FileUtils.h"

namespace IconFiles {

namespace {
constexpr size_t kMaxNameBytes = 200;  // leaves room for ".png" and a temporary suffix

// The length of the UTF-8 sequence at `i` when it is is a C1 control or a mark that
// reorders text: U+0080-U+009F, U+061C, U+200E/U+200F, U+202A-U+202E,
// U+2066-U+2069. 0 for anything else.
size_t reorderingOrControl(const std::string& s, size_t i) {
    auto at = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned a = at(i), b = at(i + 1), c = at(i + 2);
    if (a == 0xC2 && b >= 0x80 && b <= 0x9F) return 2;
    if (a == 0xD8 && b == 0x9C) return 2;
    if (a == 0xE2 && b == 0x80 && (c == 0x8E || c == 0x8F || (c >= 0xAA && c <= 0xAE))) return 3;
    if (a == 0xE2 && b == 0x81 && c >= 0xA6 && c <= 0xA9) return 3;
    return 0;
}

}  // namespace

std::string safeFileName(const std::string& gameName) {
    std::string out;
    out.reserve(gameName.size());
    for (size_t i = 0; i < gameName.size(); ++i) {
        const char ch = gameName[i];
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) continue;
        // Every sequence dropped starts with a byte from 0xC2 on.
        if (size_t n = c >= 0xC2 ? reorderingOrControl(gameName, i) : 0) {
            i += n - 1;
            continue;
        }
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
    const std::string name = safeFileName(gameName);
    if (name.empty()) return "";
    std::string path;
    path.reserve(writableDir.size() + name.size() + 4);
    return path.append(writableDir).append(name).append(".png");
}

Saved saveDownloaded(const std::vector<char>& body, const std::string& path) {
    Saved r;
    if (path.empty()) {
        r.why = "no file name";
        return r;
    }
    pel::PictureLimits limits;
    limits.maxSide = outside::kIconSide;
    limits.maxPixels = uint64_t(outside::kIconSide) * outside::kIconSide;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!pel::Image::decodePixels(reinterpret_cast<const uint8_t*>(body.data()), body.size(), limits, w, h, rgba,
                                  r.why, &r.refused))
        return r;
    r.saved = pel::Image::writePNG(path, w, h, rgba.data(), rgba.size(), r.why);
    return r;
}

}  // namespace IconFiles
