// Reading as a user other than root. Root reads every file whatever its
// mode, so a test about a file the app may not read takes, when it runs as
// root, the user "nobody" for that reading. That user reaches only what the
// test laid out itself in a folder every user may enter
// (TempDir(TempDir::kOpenToEveryUser)): the checkout, its assets and build
// may sit in a folder only their owner enters.
//
// Not root: nothing changes (the test's own user already may not read a
// file of mode 000).
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testsupport {

constexpr uid_t kOtherUser = 65534;   // nobody
constexpr gid_t kOtherGroup = 65534;  // nogroup

// While alive, the process's effective user is the other one (root only;
// every thread changes with it). Restored when it goes away or by end().
class ActAsOtherUser {
public:
    ActAsOtherUser() {
        if (::geteuid() == 0) acting_ = ::setegid(kOtherGroup) == 0 && ::seteuid(kOtherUser) == 0;
    }
    ~ActAsOtherUser() { end(); }
    void end() {
        if (!acting_) return;
        (void)::seteuid(0);
        (void)::setegid(0);
        acting_ = false;
    }
    ActAsOtherUser(const ActAsOtherUser&) = delete;
    ActAsOtherUser& operator=(const ActAsOtherUser&) = delete;

private:
    bool acting_ = false;
};

// Runs `body` in a child process that has given up root for good (root
// only) and answers its result (0..255), or -1 when the child could not
// give up root or did not end normally.
inline int resultAsOtherUser(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0)) ::_exit(255);
        ::_exit(body() & 0xff);
    }
    if (pid < 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
    return WEXITSTATUS(status);
}

}  // namespace testsupport
