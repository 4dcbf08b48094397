// File utilities: where assets and the player's data live, and reading files.
//
// Lookup rule for a file name (pictures, particle files, fonts):
//   - an absolute path is used as it is;
//   - a relative name is looked up first as "<resourceDir>/" + name and then
//     as the name itself, both relative to the asset root.
// Sounds skip the resource directory: fullPathForSound() looks the name up
// relative to the asset root only.
//
// Asset root: the environment variable PEL_ASSET_ROOT, else the build's
// PEL_DEFAULT_ASSET_ROOT, else "./assets"; setAssetRoot() overrides it.
// Writable path: $XDG_DATA_HOME/pelmora/ or ~/.local/share/pelmora/, created
// on first use; setWritablePath() overrides it (the host's --data-dir, tests).
// Every directory this class hands out ends with '/'.
//
// The "file not found" popup switch: when on (the default), a lookup or read
// of a file that does not exist shows the engine's message box titled
// "file not found"; when off, the miss is only logged. isFileExist() never
// shows the box.
//
// Game-thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pel/services/AtomicFile.h"

namespace pel {

class FileUtils {
public:
    static FileUtils* getInstance();
    // Back to the start-up state (asset root from the environment, no
    // resource directory, default writable path, popup on). Tests.
    static void destroyInstance();

    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const { return assetRoot_; }

    // "Images" for the game; "" for none. Stored without a trailing '/'.
    void setResourceDirectory(const std::string& dir);
    const std::string& getResourceDirectory() const { return resourceDir_; }

    // The full path of a picture-like file by the lookup rule, or "" when it
    // exists nowhere (logged, and the popup when the switch is on).
    std::string fullPathForFilename(const std::string& name) const;
    // The full path of a sound (asset root + name, no resource directory), or
    // "" when missing (logged only: a missing sound never shows a popup).
    std::string fullPathForSound(const std::string& name) const;
    // The candidates fullPathForFilename tries, in order (for diagnostics).
    std::vector<std::string> lookupCandidates(const std::string& name) const;

    // True when the name resolves to an existing regular file (lookup rule
    // for relative names). Never shows the popup.
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

    // Whole file as bytes; empty (and logged, popup when on) on failure.
    // Relative names go through the lookup rule.
    std::vector<uint8_t> getFileData(const std::string& name) const;
    // Whole file as text; "" on failure (same reporting as getFileData).
    std::string getStringFromFile(const std::string& name) const;

    // Replaces the file at `path` atomically (AtomicFile): a crash, a kill or
    // a full disk leaves either the old or the new content.
    // Returns false (logged) on failure; the old file then stays as it was.
    bool writeFileAtomically(const std::string& path, const void* data, size_t size) const;
    bool writeStringToFile(const std::string& text, const std::string& path) const {
        return writeFileAtomically(path, text.data(), text.size());
    }

    // The user's data directory, ending with '/', created on demand.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // mkdir -p; true when the directory exists afterwards.
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;

    void setPopupNotify(bool on) { popupNotify_ = on; }
    bool isPopupNotify() const { return popupNotify_; }

private:
    FileUtils();
    void reportMissing(const std::string& name, bool allowPopup) const;

    std::string assetRoot_;
    std::string resourceDir_;
    std::string writablePath_;  // "" = the platform default
    bool popupNotify_ = true;
};

}  // namespace pel
