// Makes a file unreadable to the code under test for the object's lifetime:
// mode 000, and the folder holding it opened to every user, so that the code
// could replace the file it cannot read, as it can on a phone. As root (who
// reads any file) the process also acts as the other user (OtherUser.h)
// until end() or the object's end; the file must then lie in a folder every
// user may enter (TempDir(TempDir::kOpenToEveryUser)), and the code under
// test may reach nothing else meanwhile. Restored when the object goes away.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "OtherUser.h"
#include "TempDir.h"

namespace testsupport {

class UnreadableFile {
public:
    explicit UnreadableFile(const std::string& path) : path_(path) {
        ::chmod(path_.c_str(), 0);
        dir_ = path_.substr(0, path_.find_last_of('/'));
        struct stat st;
        if (::stat(dir_.c_str(), &st) == 0) {
            dirMode_ = st.st_mode & 07777;
            ::chmod(dir_.c_str(), 0777);
        } else {
            dir_.clear();
        }
        if (::geteuid() == 0) {
            EXPECT_TRUE(everyUserMayEnter(dir_)) << dir_ << " is closed to the user the test reads as: lay the file "
                                                 << "out in a TempDir(TempDir::kOpenToEveryUser)";
            other_ = std::make_unique<ActAsOtherUser>();
        }
    }
    ~UnreadableFile() {
        end();
        if (!dir_.empty()) ::chmod(dir_.c_str(), dirMode_);
        ::chmod(path_.c_str(), 0644);
    }
    // The process is itself again (the file stays unreadable to anyone but
    // root): for tests that have the file read, then go on to code that
    // reaches files outside the test's folder.
    void end() {
        if (other_) other_->end();
    }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

private:
    std::string path_, dir_;
    mode_t dirMode_ = 0700;
    std::unique_ptr<ActAsOtherUser> other_;
};

}  // namespace testsupport
