#include "pel/services/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "pel/base/Log.h"
#include "pel/services/AtomicFile.h"
#include "pel/services/FileUtils.h"

namespace pel {

namespace {

const char* const kHeader = "pelmora-settings 1";

std::unique_ptr<Settings> g_instance;
std::string g_dir;  // "" = FileUtils' writable path

uint32_t fnv1a(const char* p, size_t n) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(p[i]);
        h *= 16777619u;
    }
    return h;
}

std::string escape(const std::string& s) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case ' ': out += "\\s"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\x";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool unescape(const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7f || c == ' ') return false;
        if (c != '\\') {
            out += static_cast<char>(c);
            continue;
        }
        if (++i >= s.size()) return false;
        switch (s[i]) {
            case '\\': out += '\\'; break;
            case 's': out += ' '; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 'x': {
                if (i + 2 >= s.size()) return false;
                int a = hexDigit(s[i + 1]), b = hexDigit(s[i + 2]);
                if (a < 0 || b < 0) return false;
                out += static_cast<char>(a * 16 + b);
                i += 2;
                break;
            }
            default: return false;
        }
    }
    return true;
}

bool parseLong(const std::string& t, long long& v) {
    if (t == "true") { v = 1; return true; }
    if (t == "false") { v = 0; return true; }
    if (t.empty()) return false;
    errno = 0;
    char* end = nullptr;
    v = std::strtoll(t.c_str(), &end, 10);
    if (errno == 0 && end && *end == '\0') return true;
    // A real number read as an integer: truncated.
    double d = std::strtod(t.c_str(), &end);
    if (end && *end == '\0' && d > -9.2e18 && d < 9.2e18) {
        v = static_cast<long long>(d);
        return true;
    }
    return false;
}

bool parseDouble(const std::string& t, double& v) {
    if (t == "true") { v = 1; return true; }
    if (t == "false") { v = 0; return true; }
    if (t.empty()) return false;
    char* end = nullptr;
    v = std::strtod(t.c_str(), &end);
    return end && *end == '\0';
}

std::string formatDouble(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    return buf;
}

}  // namespace

Settings* Settings::getInstance() {
    if (!g_instance) {
        std::string dir = g_dir.empty() ? FileUtils::getInstance()->getWritablePath() : g_dir;
        if (!dir.empty() && dir.back() != '/') dir += '/';
        g_instance.reset(new Settings(dir + kFileName));
    }
    return g_instance.get();
}

void Settings::resetForPath(const std::string& dir) {
    g_instance.reset();
    g_dir = dir;
}

Settings::Settings(std::string filePath) : path_(std::move(filePath)) { load(); }

void Settings::removeStaleTemp() const {
    for (const std::string& tmp : AtomicFile::removeStaleTemporariesOf(path_))
        log("settings: removed %s, left by a write that did not finish", tmp.c_str());
}

void Settings::refuseToSave(const std::string& why) {
    noSave_ = why;
    log("settings: can not use %s (%s); running from defaults, the file is left as it is", path_.c_str(),
        why.c_str());
}

// Moves the corrupt file to "<file>.corrupt", shifting older copies up.
bool Settings::moveCorruptFileAside() {
    auto copyName = [this](int i) {
        return path_ + ".corrupt" + (i == 0 ? std::string() : "." + std::to_string(i));
    };
    for (int i = kCorruptCopiesKept - 1; i > 0; --i) ::rename(copyName(i - 1).c_str(), copyName(i).c_str());
    if (::rename(path_.c_str(), copyName(0).c_str()) != 0) {
        refuseToSave(std::string("can not move it aside: ") + std::strerror(errno));
        return false;
    }
    log("settings: copy kept as %s", copyName(0).c_str());
    return true;
}

void Settings::load() {
    values_.clear();
    corrupt_ = false;
    dirty_ = false;
    noSave_.clear();
    noSaveSaid_ = false;
    removeStaleTemp();

    struct stat st;
    if (::stat(path_.c_str(), &st) != 0) {
        if (errno != ENOENT) refuseToSave(std::string("can not read it: ") + std::strerror(errno));
        return;  // no file yet: every key reads as its default
    }
    if (S_ISDIR(st.st_mode)) {
        refuseToSave("a directory is at its path");
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        refuseToSave("not a regular file");
        return;
    }
    std::string text, why;
    if (st.st_size > kMaxFileSize) {
        why = "larger than " + std::to_string(kMaxFileSize) + " bytes";
    } else {
        int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            refuseToSave(std::string("can not read it: ") + std::strerror(errno));
            return;
        }
        char buf[16384];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                int err = errno;
                ::close(fd);
                refuseToSave(std::string("can not read it: ") + std::strerror(err));
                return;
            }
            if (n == 0) break;
            text.append(buf, size_t(n));
            if (text.size() > size_t(kMaxFileSize)) {  // grew since stat()
                why = "larger than " + std::to_string(kMaxFileSize) + " bytes";
                break;
            }
        }
        ::close(fd);
    }

    if (why.empty()) {
        std::map<std::string, Value> parsed;
        if (parse(text, parsed, why)) {
            values_.swap(parsed);
            return;
        }
    }
    corrupt_ = true;
    log("settings: %s is corrupt (%s); using defaults", path_.c_str(), why.c_str());
    if (moveCorruptFileAside()) dirty_ = true;  // the next flush writes a good file
}

bool Settings::parse(const std::string& text, std::map<std::string, Value>& out, std::string& why) const {
    size_t pos = 0;
    size_t entries = 0;
    bool sawHeader = false;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) {
            why = "unterminated last line";
            return false;
        }
        std::string line = text.substr(pos, nl - pos);
        size_t lineStart = pos;
        pos = nl + 1;
        if (!sawHeader) {
            if (line != kHeader) {
                why = "bad header";
                return false;
            }
            sawHeader = true;
            continue;
        }
        if (line.compare(0, 4, "end ") == 0) {
            unsigned long long count = 0;
            unsigned int sum = 0;
            char tail = 0;
            if (std::sscanf(line.c_str() + 4, "%llu %8x%c", &count, &sum, &tail) != 2) {
                why = "bad end line";
                return false;
            }
            if (count != entries) {
                why = "entry count mismatch";
                return false;
            }
            if (sum != fnv1a(text.data(), lineStart)) {
                why = "checksum mismatch";
                return false;
            }
            if (pos != text.size()) {
                why = "data after the end line";
                return false;
            }
            return true;
        }
        size_t s1 = line.find(' ');
        size_t s2 = s1 == std::string::npos ? s1 : line.find(' ', s1 + 1);
        if (s1 != 1 || s2 == std::string::npos || std::strchr("bifds", line[0]) == nullptr ||
            line.find(' ', s2 + 1) != std::string::npos) {
            why = "bad entry line";
            return false;
        }
        Value v;
        v.type = line[0];
        std::string key;
        if (!unescape(line.substr(s1 + 1, s2 - s1 - 1), key) || !unescape(line.substr(s2 + 1), v.text)) {
            why = "bad escape";
            return false;
        }
        out[key] = std::move(v);
        ++entries;
    }
    why = sawHeader ? "missing end line" : "empty file";
    return false;
}

std::string Settings::serialize() const {
    std::string body = std::string(kHeader) + "\n";
    for (const auto& kv : values_) {
        body += kv.second.type;
        body += ' ';
        body += escape(kv.first);
        body += ' ';
        body += escape(kv.second.text);
        body += '\n';
    }
    char end[64];
    std::snprintf(end, sizeof end, "end %zu %08" PRIx32 "\n", values_.size(), fnv1a(body.data(), body.size()));
    return body + end;
}

bool Settings::flush() {
    if (!dirty_) return true;
    if (!noSave_.empty()) {
        if (!noSaveSaid_)
            log("settings: changes are kept in memory only; %s is not written over (%s)", path_.c_str(),
                noSave_.c_str());
        noSaveSaid_ = true;
        return false;
    }
    std::string text = serialize();
    if (!FileUtils::getInstance()->writeFileAtomically(path_, text.data(), text.size())) {
        log("settings: flush of %s failed; values kept in memory", path_.c_str());
        return false;
    }
    dirty_ = false;
    corrupt_ = false;
    return true;
}

const Settings::Value* Settings::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void Settings::set(const std::string& key, char type, std::string text) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second.type == type && it->second.text == text) return;
    values_[key] = Value{type, std::move(text)};
    dirty_ = true;
}

void Settings::deleteValueForKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

bool Settings::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* v = find(key);
    long long n;
    if (!v || !parseLong(v->text, n)) return defaultValue;
    return n != 0;
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* v = find(key);
    long long n;
    if (!v || !parseLong(v->text, n)) return defaultValue;
    return static_cast<int>(n);
}

float Settings::getFloatForKey(const std::string& key, float defaultValue) const {
    const Value* v = find(key);
    double d;
    if (!v || !parseDouble(v->text, d)) return defaultValue;
    return static_cast<float>(d);
}

double Settings::getDoubleForKey(const std::string& key, double defaultValue) const {
    const Value* v = find(key);
    double d;
    if (!v || !parseDouble(v->text, d)) return defaultValue;
    return d;
}

std::string Settings::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const Value* v = find(key);
    return v ? v->text : defaultValue;
}

void Settings::setBoolForKey(const std::string& key, bool value) { set(key, 'b', value ? "true" : "false"); }
void Settings::setIntegerForKey(const std::string& key, int value) { set(key, 'i', std::to_string(value)); }
void Settings::setFloatForKey(const std::string& key, float value) { set(key, 'f', formatDouble(value, 9)); }
void Settings::setDoubleForKey(const std::string& key, double value) { set(key, 'd', formatDouble(value, 17)); }
void Settings::setStringForKey(const std::string& key, const std::string& value) { set(key, 's', value); }

}  // namespace pel
