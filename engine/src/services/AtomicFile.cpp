#include "pel/services/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace pel {

namespace {

const char kTempSuffix[] = ".tmp";
constexpr size_t kTempSuffixLength = sizeof kTempSuffix - 1;
constexpr size_t kUniqueLength = 6;  // the XXXXXX of mkostemp

std::mutex g_seamMutex;
std::function<void(atomicwrite::Stage)> g_stageHook;
atomicwrite::WriteFault g_writeFault;

void stage(atomicwrite::Stage s) {
    std::function<void(atomicwrite::Stage)> hook;
    {
        std::lock_guard<std::mutex> lock(g_seamMutex);
        hook = g_stageHook;
    }
    if (hook) hook(s);
}

atomicwrite::WriteFault writeFault() {
    std::lock_guard<std::mutex> lock(g_seamMutex);
    return g_writeFault;
}

std::string dirOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool endsWith(const std::string& s, const char* tail, size_t n) {
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Removes a file or link at `path`; a directory (or anything else that
// cannot go) stays. True when nothing is at `path` afterwards.
bool clearWay(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (S_ISDIR(st.st_mode)) return false;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

// Syncs the folder so that a rename in it is on the disk.
int syncFolder(const std::string& dir) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return errno;
    int err = 0;
    if (::fsync(dfd) != 0 && errno != EINVAL) err = errno;  // some file systems do not sync folders
    ::close(dfd);
    return err;
}

}  // namespace

namespace atomicwrite {

void setStageHook(std::function<void(Stage)> hook) {
    std::lock_guard<std::mutex> lock(g_seamMutex);
    g_stageHook = std::move(hook);
}

void setWriteFault(WriteFault fault) {
    std::lock_guard<std::mutex> lock(g_seamMutex);
    g_writeFault = std::move(fault);
}

void simulateFullDisk(size_t bytes, const std::string& pathPart) {
    setWriteFault([bytes, pathPart](const std::string& target, size_t written, size_t& size) {
        if (!pathPart.empty() && target.find(pathPart) == std::string::npos) return 0;
        if (written >= bytes) return ENOSPC;
        if (size > bytes - written) size = bytes - written;
        return 0;
    });
}

std::string tempPathFor(const std::string& path) { return AtomicFile::tempPathFor(path); }

}  // namespace atomicwrite

std::string AtomicFile::tempPathFor(const std::string& path) { return path + kTempSuffix; }

bool AtomicFile::isTemporaryName(const std::string& name) {
    if (name.size() > kTempSuffixLength && endsWith(name, kTempSuffix, kTempSuffixLength)) return true;
    const size_t n = kTempSuffixLength + 1 + kUniqueLength;
    if (name.size() <= n) return false;
    const size_t at = name.size() - n;
    if (name.compare(at, kTempSuffixLength + 1, ".tmp.") != 0) return false;
    for (size_t i = name.size() - kUniqueLength; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

std::vector<std::string> AtomicFile::removeStaleTemporaries(const std::string& dir) {
    std::vector<std::string> removed;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return removed;
    std::string prefix = dir;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (isTemporaryName(name)) names.push_back(std::move(name));
    }
    ::closedir(d);
    for (const std::string& name : names) {
        const std::string p = prefix + name;
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        if (::unlink(p.c_str()) == 0) removed.push_back(p);
    }
    return removed;
}

std::vector<std::string> AtomicFile::removeStaleTemporariesOf(const std::string& path) {
    std::vector<std::string> removed;
    const std::string own = baseOf(tempPathFor(path));
    const std::string dir = dirOf(path);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return removed;
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name.compare(0, own.size(), own) != 0 || !isTemporaryName(name)) continue;
        if (name.size() == own.size() || name.size() == own.size() + 1 + kUniqueLength) names.push_back(name);
    }
    ::closedir(d);
    for (const std::string& name : names) {
        const std::string p = dir + "/" + name;
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        if (::unlink(p.c_str()) == 0) removed.push_back(p);
    }
    return removed;
}

bool AtomicFile::write(const std::string& path, const void* data, size_t size, std::string* error) {
    AtomicFile f(path);
    const char* p = static_cast<const char*>(data);
    const size_t half = size / 2;
    bool ok = f.append(p, half);
    if (ok) stage(atomicwrite::Stage::TempHalfWritten);
    ok = ok && f.append(p + half, size - half) && f.commit();
    if (!ok && error) *error = f.error();
    return ok;
}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {}

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::fail(const std::string& what, int err) {
    if (error_.empty()) error_ = what + ": " + std::strerror(err);
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    done_ = true;
    return false;
}

bool AtomicFile::open() {
    if (path_.empty()) return fail("can not write a file without a name", EINVAL);
    temp_ = tempPathFor(path_);
    const bool cleared = clearWay(temp_);
    int err = 0;
    if (cleared) {
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd_ < 0) err = errno;
    }
    if (!cleared || err == EEXIST || err == EISDIR || err == ELOOP) {
        // Something that is not ours holds the usual name: a name of its own.
        const std::string usual = temp_;
        std::string unique = usual + "." + std::string(kUniqueLength, 'X');
        std::vector<char> buf(unique.begin(), unique.end());
        buf.push_back('\0');
        fd_ = ::mkostemp(buf.data(), O_CLOEXEC);
        if (fd_ >= 0) {
            temp_.assign(buf.data());
            ::fchmod(fd_, 0644);
        } else {
            err = errno;
        }
    }
    if (fd_ < 0) {
        const std::string tried = temp_;
        temp_.clear();  // not ours: never removed
        return fail("can not create file " + tried, err);
    }
    stage(atomicwrite::Stage::TempOpened);
    return true;
}

bool AtomicFile::writeAll(const char* p, size_t n) {
    const atomicwrite::WriteFault fault = writeFault();
    while (n > 0) {
        size_t chunk = n;
        ssize_t w;
        if (int err = fault ? fault(path_, written_, chunk) : 0) {
            errno = err;
            w = -1;
        } else {
            if (chunk > n) chunk = n;
            w = ::write(fd_, p, chunk);
        }
        if (w < 0) {
            if (errno == EINTR) continue;
            return fail("can not write file " + temp_, errno);
        }
        if (w == 0) return fail("can not write file " + temp_, ENOSPC);
        p += w;
        n -= size_t(w);
        written_ += size_t(w);
    }
    return true;
}

bool AtomicFile::append(const void* data, size_t size) {
    if (done_) return false;
    if (fd_ < 0 && !open()) return false;
    return writeAll(static_cast<const char*>(data), size);
}

bool AtomicFile::commit() {
    if (done_) return false;
    if (fd_ < 0 && !open()) return false;  // an empty file is a file too
    if (::fsync(fd_) != 0) return fail("can not sync file " + temp_, errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail("can not write file " + temp_, errno);
    stage(atomicwrite::Stage::TempSynced);
    if (::rename(temp_.c_str(), path_.c_str()) != 0) return fail("can not replace file " + path_, errno);
    temp_.clear();
    done_ = true;
    stage(atomicwrite::Stage::Renamed);
    // The new content is in place whatever the folder's sync says: a failure
    // there only means a power cut could still bring the old one back.
    syncFolder(dirOf(path_));
    return true;
}

void AtomicFile::discard() {
    if (done_) return;
    done_ = true;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

}  // namespace pel
