// The key-value settings store: bool, int, float, double and string values by
// key, with defaults for absent keys. Setters change memory only; flush()
// writes the file. The game's application object flushes when the director
// ends (its end handler) and when the app goes to the background; game code
// flushes after writes that must survive.
//
// The file ("settings.txt" in the writable path unless told otherwise) is
// text, one entry a line:
//
//   pelmora-settings 1
//   <type> <key> <value>          type: b, i, f, d or s
//   ...
//   end <entry count> <FNV-1a 32 of every byte before this line, 8 hex digits>
//
// Keys and values are escaped so that a field holds no space, control byte or
// backslash: "\\" backslash, "\s" space, "\t", "\n", "\r", "\xHH" any other
// byte below 0x20 and 0x7f. Bytes from 0x80 up (UTF-8) are written as they are.
// flush() replaces the file atomically (FileUtils::writeFileAtomically), so a
// crash leaves the old or the new file; a temporary file such a crash leaves
// behind is removed when the store loads.
//
// A file that does not read back exactly (bad header, bad line, wrong count
// or checksum, missing end line) or is larger than kMaxFileSize is corrupt:
// the store starts from defaults, logs the fact, moves the file aside as
// "<file>.corrupt" (an older copy becomes "<file>.corrupt.1" and so on, the
// last kCorruptCopiesKept are kept) and writes a good file at the next flush.
// A file that exists but cannot be read (no permission, a read error, a
// directory at its path) is never written over: the store runs from defaults
// in memory for the rest of its life and flush() says once why it does not
// save.
//
// Game-thread only.
#pragma once

#include <map>
#include <string>

namespace pel {

class Settings {
public:
    static constexpr const char* kFileName = "settings.txt";
    // A real settings file is a few hundred bytes; anything larger is not one.
    static constexpr long kMaxFileSize = 1 << 20;
    static constexpr int kCorruptCopiesKept = 3;

    // The shared store, loaded on first use from the directory given to
    // resetForPath(), else from FileUtils' writable path.
    static Settings* getInstance();
    // Drops the shared store (without flushing) and points the next
    // getInstance() at `dir` + "settings.txt" ("" = the writable path).
    static void resetForPath(const std::string& dir);
    static void destroyInstance() { resetForPath(""); }

    // A store on one file; reads it at once.
    explicit Settings(std::string filePath);

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void deleteValueForKey(const std::string& key);
    size_t size() const { return values_.size(); }

    // Writes the file if anything changed since the last good write (or the
    // file on disk was corrupt). Returns false, logged, when writing failed;
    // the values stay in memory and the next flush tries again. Returns false
    // without writing when the file could not be read (see above).
    bool flush();
    bool isDirty() const { return dirty_; }

    const std::string& getFilePath() const { return path_; }
    // True when the last load found a corrupt file.
    bool loadedCorruptFile() const { return corrupt_; }
    // Why this store leaves its file alone ("" when it saves normally).
    const std::string& whyNotSaving() const { return noSave_; }

    // The file text for the current values (what flush writes).
    std::string serialize() const;

private:
    struct Value {
        char type;  // 'b' 'i' 'f' 'd' 's'
        std::string text;
    };
    void load();
    void removeStaleTemp() const;
    void refuseToSave(const std::string& why);
    bool moveCorruptFileAside();
    bool parse(const std::string& text, std::map<std::string, Value>& out, std::string& why) const;
    void set(const std::string& key, char type, std::string text);
    const Value* find(const std::string& key) const;

    std::string path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool corrupt_ = false;
    std::string noSave_;
    bool noSaveSaid_ = false;
};

}  // namespace pel
