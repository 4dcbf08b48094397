// A small reader for Apple XML property lists (the format of particle
// emitter files): <dict>, <array>, <key>, <string>, <real>, <integer>,
// <true/>, <false/>, <data> (kept as its text), <date> (as text).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace pel {

struct PlistValue {
    enum class Type { None, Dict, Array, String, Real, Integer, Bool };
    Type type = Type::None;
    std::string str;  // String (and data/date text)
    double num = 0;   // Real, Integer, Bool (1/0)
    std::map<std::string, PlistValue> dict;
    std::vector<PlistValue> array;

    bool isNumber() const { return type == Type::Real || type == Type::Integer || type == Type::Bool; }
    // Dictionary member or null.
    const PlistValue* find(const std::string& key) const;
    // Number of a dictionary member (strings holding numbers count), or `def`.
    double number(const std::string& key, double def) const;
    std::string string(const std::string& key, const std::string& def = "") const;
    bool boolean(const std::string& key, bool def) const;
};

// Parses a whole document; the root is the <plist>'s single value. On failure
// returns false with a short reason (and the line) in `error`.
bool parsePropertyList(const std::string& text, PlistValue& out, std::string* error = nullptr);

}  // namespace pel
