// Replacing a file so that a crash, a kill or a full disk leaves either the
// old file or the new one, whole - never half of one, never an empty one.
//
// How: the bytes go to a temporary file beside the target ("<file>.tmp"),
// every write is checked, the temporary is synced, renamed over the target,
// and the folder is synced so that the rename itself survives a power cut.
// Any failure (a short write, a full disk, a failed sync or rename) removes
// the temporary, leaves the target as it was and returns false with the
// reason; nothing is reported as saved that is not on the disk.
//
// Whatever is in the temporary's place is not trusted: a file or a link left
// there is removed first (a link is never written through); something that
// cannot be removed, such as a directory, makes the write use a temporary of
// a unique name ("<file>.tmp.XXXXXX") instead, so it never blocks the save.
// removeStaleTemporaries() clears what a killed write left behind; the game
// calls it on its data folder at start-up.
//
// The helper itself does not log (it runs on writer threads too): callers
// log the reason they get back. Any thread; one writer per target at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pel {

class AtomicFile {
public:
    // The whole of `size` bytes as the new content of `path`. False with the
    // reason in `error` (when given); the old file then stays as it was.
    static bool write(const std::string& path, const void* data, size_t size, std::string* error = nullptr);
    static bool write(const std::string& path, const std::string& bytes, std::string* error = nullptr) {
        return write(path, bytes.data(), bytes.size(), error);
    }
    static bool write(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr) {
        return write(path, bytes.data(), bytes.size(), error);
    }

    // The same in pieces, for writers that produce their bytes as they go:
    //   AtomicFile f(path); f.append(a, n); f.append(b, m); if (!f.commit()) log(f.error());
    // Nothing touches the disk before the first append(); after a failure
    // every later call does nothing and commit() returns false. A file that
    // is destroyed without commit() is discarded (the target untouched).
    explicit AtomicFile(std::string path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool append(const void* data, size_t size);
    bool commit();
    void discard();
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

    // The temporary a write of `path` uses first.
    static std::string tempPathFor(const std::string& path);
    // True for a name this helper gives its temporaries ("x.tmp", "x.tmp.AbC123").
    static bool isTemporaryName(const std::string& fileName);
    // Removes the temporaries (files and links only) that interrupted writes
    // left in `dir`; returns the paths removed. Subfolders are not entered.
    static std::vector<std::string> removeStaleTemporaries(const std::string& dir);
    // The same for the temporaries of one target only.
    static std::vector<std::string> removeStaleTemporariesOf(const std::string& path);

private:
    bool open();
    bool fail(const std::string& what, int err);
    bool writeAll(const char* p, size_t n);

    std::string path_;
    std::string temp_;
    std::string error_;
    int fd_ = -1;
    size_t written_ = 0;
    bool done_ = false;
};

// Seams for tests (process-wide; set them before writes start).
namespace atomicwrite {
// The points of a write where a test may stop the process, as a crash would.
enum class Stage {
    TempOpened,       // temporary file created and empty
    TempHalfWritten,  // half the bytes are in the temporary file (AtomicFile::write only)
    TempSynced,       // temporary file complete and synced, not yet renamed
    Renamed,          // renamed over the target, folder not yet synced
};
void setStageHook(std::function<void(Stage)> hook);  // empty = none

// Called before each write to a temporary with the target's path, the bytes
// the temporary already holds and, in `size`, the bytes about to be written.
// It may lower `size` (a short write) or return an errno value, with which
// that write then fails (ENOSPC acts out a full disk). 0 = write as asked.
using WriteFault = std::function<int(const std::string& target, size_t written, size_t& size)>;
void setWriteFault(WriteFault fault);  // empty = none
// A disk with room for `bytes` more bytes in each temporary: the write that
// crosses it is cut short, the next fails with ENOSPC. Paths that do not
// contain `pathPart` are written normally.
void simulateFullDisk(size_t bytes, const std::string& pathPart = "");

// The temporary a write of `path` uses first (AtomicFile::tempPathFor).
std::string tempPathFor(const std::string& path);
}  // namespace atomicwrite

}  // namespace pel
