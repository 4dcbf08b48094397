#include "InputScript.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "HostOptions.h"
#include "pel/base/Log.h"

namespace pel::host {

namespace {

struct KindName {
    InputEvent::Kind kind;
    const char* name;
};
const KindName kKinds[] = {
    {InputEvent::Kind::Down, "down"},       {InputEvent::Kind::Move, "move"},
    {InputEvent::Kind::Up, "up"},           {InputEvent::Kind::Back, "back"},
    {InputEvent::Kind::Menu, "menu"},       {InputEvent::Kind::Background, "background"},
    {InputEvent::Kind::Foreground, "foreground"}, {InputEvent::Kind::Quit, "quit"},
};

bool readNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

const char* kindName(InputEvent::Kind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

bool hasPosition(InputEvent::Kind kind) {
    return kind == InputEvent::Kind::Down || kind == InputEvent::Kind::Move || kind == InputEvent::Kind::Up;
}

bool parseScriptLine(const std::string& line, InputEvent& event, std::string& error) {
    error.clear();
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty() || words[0][0] == '#') return false;

    double frame = 0;
    if (!readNumber(words[0], frame) || frame < 1 || frame != std::floor(frame) || frame > 1e12) {
        error = "frame number \"" + words[0] + "\" is not a whole number from 1";
        return false;
    }
    if (words.size() < 2) {
        error = "no event after the frame number";
        return false;
    }
    const KindName* kind = nullptr;
    for (const auto& k : kKinds)
        if (words[1] == k.name) kind = &k;
    if (!kind) {
        error = "unknown event \"" + words[1] + "\"";
        return false;
    }
    InputEvent e;
    e.frame = long(frame);
    e.kind = kind->kind;
    size_t want = hasPosition(e.kind) ? 4 : 2;
    if (words.size() != want) {
        error = std::string("\"") + kind->name + "\" takes " + (want == 4 ? "X and Y" : "no values");
        return false;
    }
    if (want == 4) {
        double x = 0, y = 0;
        // Read as floats: a point beyond float range would be a touch at infinity.
        if (!readNumber(words[2], x) || !readNumber(words[3], y) || !std::isfinite(float(x)) ||
            !std::isfinite(float(y))) {
            error = "position \"" + words[2] + " " + words[3] + "\" is not two finite numbers";
            return false;
        }
        e.x = float(x);
        e.y = float(y);
    }
    event = e;
    return true;
}

std::vector<InputEvent> parseScript(const std::string& text, const std::string& sourceName, int frameWidth,
                                    int frameHeight) {
    std::vector<InputEvent> events;
    std::istringstream in(text);
    std::string line, error;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        InputEvent e;
        if (!parseScriptLine(line, e, error)) {
            if (!error.empty()) log("host: %s line %d skipped: %s", sourceName.c_str(), number, error.c_str());
            continue;
        }
        if (frameWidth > 0 && hasPosition(e.kind) &&
            (e.x < -frameWidth || e.x > 2.0f * frameWidth || e.y < -frameHeight || e.y > 2.0f * frameHeight)) {
            log("host: %s line %d skipped: the point %g %g is far outside the %dx%d frame", sourceName.c_str(),
                number, double(e.x), double(e.y), frameWidth, frameHeight);
            continue;
        }
        events.push_back(e);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return events;
}

std::string formatScriptLine(const InputEvent& e) {
    char buf[96];
    if (hasPosition(e.kind))
        std::snprintf(buf, sizeof buf, "%ld %s %g %g", e.frame, kindName(e.kind), double(e.x), double(e.y));
    else
        std::snprintf(buf, sizeof buf, "%ld %s", e.frame, kindName(e.kind));
    return buf;
}

std::string scriptHeader(int frameWidth, int frameHeight) {
    return "# pelmora input script, frame " + std::to_string(frameWidth) + "x" + std::to_string(frameHeight);
}

bool scriptFrameSize(const std::string& text, int& frameWidth, int& frameHeight) {
    const std::string prefix = "# pelmora input script, frame ";
    if (text.compare(0, prefix.size(), prefix) != 0) return false;
    size_t end = text.find_first_of("\r\n");
    std::string size = text.substr(prefix.size(), end == std::string::npos ? std::string::npos : end - prefix.size());
    return parseFrameSize(size, frameWidth, frameHeight);
}

bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    text.clear();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        error = "cannot read the script " + path + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = "the script " + path + " is a folder, not a file";
        return false;
    }
    if (S_ISREG(st.st_mode) && st.st_size > kMaxScriptBytes) {
        error = "the script " + path + " is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB (kMaxScriptBytes)";
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot read the script " + path + ": " + std::strerror(errno);
        return false;
    }
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0 && long(text.size()) <= kMaxScriptBytes;)
        text.append(buf, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed || long(text.size()) > kMaxScriptBytes) {
        error = "cannot read the script " + path + (failed ? ": read error" : ": too large");
        text.clear();
        return false;
    }
    return true;
}

std::vector<InputEvent> ScriptPlayer::eventsUpTo(long frame) {
    std::vector<InputEvent> due;
    while (next_ < events_.size() && events_[next_].frame <= frame) due.push_back(events_[next_++]);
    return due;
}

}  // namespace pel::host
