// Shared helpers of the services tests: per-test temporary directories and
// small file helpers.
#pragma once

#include <string>

namespace svctest {

// A fresh directory under $TMPDIR, removed with everything in it when the
// object goes away. path() ends with '/'.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

void writeFile(const std::string& path, const std::string& content);
std::string readFile(const std::string& path);  // "" when missing
bool exists(const std::string& path);
void makeDirs(const std::string& path);

// A PCM WAV file of `ms` milliseconds of silence (mono, 16 bit, 22050 Hz).
void writeSilentWav(const std::string& path, int ms);

}  // namespace svctest
