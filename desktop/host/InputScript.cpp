#include "InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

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
        if (!readNumber(words[2], x) || !readNumber(words[3], y)) {
            error = "position \"" + words[2] + " " + words[3] + "\" is not two numbers";
            return false;
        }
        e.x = float(x);
        e.y = float(y);
    }
    event = e;
    return true;
}

std::vector<InputEvent> parseScript(const std::string& text, const std::string& sourceName) {
    std::vector<InputEvent> events;
    std::istringstream in(text);
    std::string line, error;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        InputEvent e;
        if (parseScriptLine(line, e, error)) events.push_back(e);
        else if (!error.empty())
            log("host: %s line %d skipped: %s", sourceName.c_str(), number, error.c_str());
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

std::vector<InputEvent> ScriptPlayer::eventsUpTo(long frame) {
    std::vector<InputEvent> due;
    while (next_ < events_.size() && events_[next_].frame <= frame) due.push_back(events_[next_++]);
    return due;
}

}  // namespace pel::host
