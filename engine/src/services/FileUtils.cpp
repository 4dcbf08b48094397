#include "pel/services/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "pel/base/FramePhases.h"
#include "pel/base/Log.h"
#include "pel/services/MessageBox.h"

#ifndef PEL_DEFAULT_ASSET_ROOT
#define PEL_DEFAULT_ASSET_ROOT ""
#endif

namespace pel {

namespace {

std::unique_ptr<FileUtils> g_instance;

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!g_instance) g_instance.reset(new FileUtils());
    return g_instance.get();
}

void FileUtils::destroyInstance() { g_instance.reset(); }

FileUtils::FileUtils() {
    const char* env = std::getenv("PEL_ASSET_ROOT");
    if (env && *env)
        assetRoot_ = withSlash(env);
    else if (*PEL_DEFAULT_ASSET_ROOT)
        assetRoot_ = withSlash(PEL_DEFAULT_ASSET_ROOT);
    else
        assetRoot_ = "./assets/";
}

void FileUtils::setAssetRoot(const std::string& dir) { assetRoot_ = withSlash(dir.empty() ? "./" : dir); }

void FileUtils::setResourceDirectory(const std::string& dir) {
    resourceDir_ = dir;
    while (!resourceDir_.empty() && resourceDir_.back() == '/') resourceDir_.pop_back();
}

std::vector<std::string> FileUtils::lookupCandidates(const std::string& name) const {
    std::vector<std::string> out;
    if (name.empty()) return out;
    if (isAbsolutePath(name)) {
        out.push_back(name);
        return out;
    }
    if (!resourceDir_.empty()) out.push_back(assetRoot_ + resourceDir_ + "/" + name);
    out.push_back(assetRoot_ + name);
    return out;
}

void FileUtils::reportMissing(const std::string& name, bool allowPopup) const {
    log("file not found: %s", name.c_str());
    // An empty name is a caller's slip, not a missing asset: no popup.
    if (allowPopup && popupNotify_ && !name.empty()) {
        std::string msg = "file not found: " + name;
        showMessageBox(msg.c_str(), "file not found");
    }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    for (const std::string& c : lookupCandidates(name))
        if (isRegularFile(c)) return c;
    reportMissing(name, true);
    return "";
}

std::string FileUtils::fullPathForSound(const std::string& name) const {
    std::string p = isAbsolutePath(name) ? name : assetRoot_ + name;
    if (!name.empty() && isRegularFile(p)) return p;
    reportMissing(name, false);
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const {
    for (const std::string& c : lookupCandidates(name))
        if (isRegularFile(c)) return true;
    return false;
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<uint8_t> FileUtils::getFileData(const std::string& name) const {
    std::vector<uint8_t> data;
    std::string path;
    for (const std::string& c : lookupCandidates(name))
        if (isRegularFile(c)) { path = c; break; }
    if (path.empty()) {
        reportMissing(name, true);
        return data;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        log("cannot open %s: %s", path.c_str(), std::strerror(errno));
        reportMissing(name, true);
        return data;
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        log("cannot read %s", path.c_str());
        data.clear();
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> d = getFileData(name);
    return std::string(d.begin(), d.end());
}

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, size_t size) const {
    frame_phases::Scope timed(frame_phases::Phase::FileWrite);
    std::string error;
    if (AtomicFile::write(path, data, size, &error)) return true;
    log("%s", error.c_str());
    return false;
}

std::string FileUtils::getWritablePath() const {
    std::string dir = writablePath_;
    if (dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg == '/')
            dir = withSlash(xdg) + "pelmora/";
        else if (home && *home)
            dir = withSlash(home) + ".local/share/pelmora/";
        else
            dir = "./pelmora-data/";
    }
    if (!isDirectoryExist(dir) && !createDirectory(dir)) log("can not create writable path %s", dir.c_str());
    return dir;
}

void FileUtils::setWritablePath(const std::string& dir) { writablePath_ = dir.empty() ? "" : withSlash(dir); }

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::string cur;
    size_t i = 0;
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        cur = path.substr(0, j);
        if (!cur.empty() && !isDirectoryExist(cur)) {
            if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        i = j + 1;
    }
    return isDirectoryExist(path);
}

bool FileUtils::removeFile(const std::string& path) const { return ::unlink(path.c_str()) == 0; }

}  // namespace pel
