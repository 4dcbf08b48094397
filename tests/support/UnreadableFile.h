// Makes a file unreadable to the code under test for the object's lifetime:
// mode 000 and, when the test runs as root (who reads any file), the
// effective user "nobody", and the folder holding the file is opened to
// everyone, so that the code could replace the file it cannot read, as it can
// on a phone. Restored when the object goes away.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace testsupport {

class UnreadableFile {
public:
    explicit UnreadableFile(const std::string& path) : path_(path) {
        ::chmod(path_.c_str(), 0);
        if (::geteuid() == 0) {
            std::string dir = path_.substr(0, path_.find_last_of('/'));
            struct stat st;
            if (::stat(dir.c_str(), &st) == 0) {
                dirMode_ = st.st_mode & 07777;
                dir_ = dir;
                ::chmod(dir.c_str(), 0777);
            }
            dropped_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
        }
    }
    ~UnreadableFile() {
        if (dropped_) {
            (void)::seteuid(0);
            (void)::setegid(0);
        }
        if (!dir_.empty()) ::chmod(dir_.c_str(), dirMode_);
        ::chmod(path_.c_str(), 0644);
    }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

private:
    static constexpr unsigned kNobody = 65534;
    std::string path_, dir_;
    mode_t dirMode_ = 0700;
    bool dropped_ = false;
};

}  // namespace testsupport
