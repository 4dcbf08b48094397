// The key-value settings store: bool, int, float, double and string values by
// key, with defaults for absent keys. Setters change memory only; flush()
// writes the file. The host flushes at director end and when the app goes to
// the background; game code flushes after writes that must survive.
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
// crash leaves the old or the new file. A file that does not read back
// exactly (bad header, bad line, wrong count or checksum, missing end line)
// is corrupt: the store starts from defaults, logs the fact, keeps a copy as
// "<file>.corrupt" and writes a good file at the next flush.
//
// Game-thread only.
#pragma once

#include <map>
#include <string>

namespace pel {

class Settings {
public:
    static constexpr const char* kFileName = "settings.txt";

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
    // the values stay in memory and the next flush tries again.
    bool flush();
    bool isDirty() const { return dirty_; }

    const std::string& getFilePath() const { return path_; }
    // True when the last load found a corrupt file.
    bool loadedCorruptFile() const { return corrupt_; }

    // The file text for the current values (what flush writes).
    std::string serialize() const;

private:
    struct Value {
        char type;  // 'b' 'i' 'f' 'd' 's'
        std::string text;
    };
    void load();
    bool parse(const std::string& text, std::map<std::string, Value>& out, std::string& why) const;
    void set(const std::string& key, char type, std::string text);
    const Value* find(const std::string& key) const;

    std::string path_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool corrupt_ = false;
};

}  // namespace pel
