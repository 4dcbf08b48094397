// The settings store's reader on any file content. A file it reads as good
// must write back (serialize) to a file that reads as good with the same
// values.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pel/base/Log.h"
#include "pel/services/Settings.h"

namespace {

const std::string& folder() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/pel-fuzz-settings-XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        return std::string(tmpl) + "/";
    }();
    return dir;
}

void writeAll(const std::string& path, const void* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pel::logcapture::setEcho(false);
    const std::string path = folder() + "settings.txt";
    for (const char* leftover : {"settings.txt.corrupt", "settings.txt.corrupt.1", "settings.txt.corrupt.2"})
        ::unlink((folder() + leftover).c_str());
    writeAll(path, data, size);
    {
        pel::Settings s(path);
        s.getIntegerForKey("GameSessionCount", 0);
        s.getBoolForKey("isNewUser", true);
        s.getDoubleForKey("volume", 1);
        s.getStringForKey("name");
        if (!s.loadedCorruptFile()) {
            const std::string again = s.serialize();
            writeAll(path, again.data(), again.size());
            pel::Settings r(path);
            if (r.loadedCorruptFile() || r.size() != s.size() || r.serialize() != again) std::abort();
        }
    }
    pel::logcapture::clear();
    return 0;
}
