// A fresh directory under $TMPDIR (or /tmp) for one test, removed with
// everything in it when the object goes away. path() ends with '/'.
//
// TempDir(TempDir::kOpenToEveryUser) is one that any user may enter and list
// (mode 755, under $TMPDIR only when every folder above it lets every user
// through, under /tmp otherwise): for tests that read their files as
// another user (OtherUser.h). Files the test puts there for that user must
// be readable by everyone (mode 644 whatever the umask; see openToEveryUser()).
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace testsupport {

// Every folder from `path` up to "/" lets every user through (o+x).
inline bool everyUserMayEnter(const std::string& path) {
    std::filesystem::path p = std::filesystem::absolute(path);
    for (;;) {
        struct stat st;
        if (::stat(p.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH)) return false;
        if (p == p.root_path()) return true;
        p = p.parent_path();
    }
}

// Gives a file the test laid out for another user mode 644, and a folder 755.
inline void openToEveryUser(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) ::chmod(path.c_str(), S_ISDIR(st.st_mode) ? 0755 : 0644);
}

class TempDir {
public:
    enum Access { kOwnerOnly, kOpenToEveryUser };
    explicit TempDir(Access access = kOwnerOnly) {
        const char* env = std::getenv("TMPDIR");
        std::string base = env && *env ? env : "/tmp";
        if (access == kOpenToEveryUser && !everyUserMayEnter(base)) base = "/tmp";
        std::string tmpl = base + "/pel-test-XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed for " + tmpl);
        path_ = std::string(buf.data()) + "/";
        if (access == kOpenToEveryUser) openToEveryUser(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

}  // namespace testsupport
