#include "pel/fx/PropertyList.h"

#include <cstdlib>
#include <cstring>

namespace pel {

const PlistValue* PlistValue::find(const std::string& key) const {
    if (type != Type::Dict) return nullptr;
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

double PlistValue::number(const std::string& key, double def) const {
    const PlistValue* v = find(key);
    if (!v) return def;
    if (v->isNumber()) return v->num;
    if (v->type == Type::String) {
        char* end = nullptr;
        double d = std::strtod(v->str.c_str(), &end);
        if (end && end != v->str.c_str()) return d;
    }
    return def;
}

std::string PlistValue::string(const std::string& key, const std::string& def) const {
    const PlistValue* v = find(key);
    return (v && v->type == Type::String) ? v->str : def;
}

bool PlistValue::boolean(const std::string& key, bool def) const {
    const PlistValue* v = find(key);
    if (!v) return def;
    if (v->isNumber()) return v->num != 0;
    if (v->type == Type::String) return v->str == "true" || v->str == "YES" || v->str == "1";
    return def;
}

namespace {

class Parser {
public:
    explicit Parser(const std::string& t) : s_(t) {}

    bool document(PlistValue& out) {
        skipMisc();
        if (!startsWith("<plist")) {
            // A bare value is accepted too.
            if (!value(out)) return false;
        } else {
            if (!skipPast(">")) return fail("unterminated <plist>");
            skipMisc();
            if (startsWith("</plist>")) {
                out = PlistValue();
                pos_ += 8;
            } else {
                if (!value(out)) return false;
                skipMisc();
                if (!startsWith("</plist>")) return fail("expected </plist>");
                pos_ += 8;
            }
        }
        skipMisc();
        if (pos_ != s_.size()) return fail("content after the end of the document");
        return true;
    }

    std::string error() const {
        int line = 1;
        for (size_t i = 0; i < errPos_ && i < s_.size(); ++i)
            if (s_[i] == '\n') ++line;
        return err_ + " (line " + std::to_string(line) + ")";
    }

private:
    bool fail(const std::string& why) {
        if (err_.empty()) {
            err_ = why;
            errPos_ = pos_;
        }
        return false;
    }
    bool startsWith(const char* p) const { return s_.compare(pos_, std::strlen(p), p) == 0; }
    void skipSpace() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }
    bool skipPast(const char* p) {
        size_t k = s_.find(p, pos_);
        if (k == std::string::npos) return false;
        pos_ = k + std::strlen(p);
        return true;
    }
    // Whitespace, <?xml ...?>, <!DOCTYPE ...>, comments.
    void skipMisc() {
        for (;;) {
            skipSpace();
            if (startsWith("<?")) { if (!skipPast("?>")) { pos_ = s_.size(); return; } }
            else if (startsWith("<!--")) { if (!skipPast("-->")) { pos_ = s_.size(); return; } }
            else if (startsWith("<!")) { if (!skipPast(">")) { pos_ = s_.size(); return; } }
            else return;
        }
    }
    // Reads "<name>" or "<name/>" (attributes ignored). selfClosed tells which.
    bool openTag(std::string& name, bool& selfClosed) {
        skipMisc();
        if (pos_ >= s_.size() || s_[pos_] != '<') return fail("expected a tag");
        size_t end = s_.find('>', pos_);
        if (end == std::string::npos) return fail("unterminated tag");
        std::string inner = s_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        selfClosed = !inner.empty() && inner.back() == '/';
        if (selfClosed) inner.pop_back();
        size_t sp = inner.find_first_of(" \t\r\n");
        name = inner.substr(0, sp);
        if (name.empty() || name[0] == '/') return fail("unexpected closing tag");
        return true;
    }
    // Text up to "</name>", entities decoded.
    bool text(const std::string& name, std::string& out) {
        std::string close = "</" + name + ">";
        size_t end = s_.find(close, pos_);
        if (end == std::string::npos) return fail("missing " + close);
        std::string raw = s_.substr(pos_, end - pos_);
        if (raw.find('<') != std::string::npos) return fail("markup inside <" + name + ">");
        pos_ = end + close.size();
        out.clear();
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') { out += raw[i]; continue; }
            size_t semi = raw.find(';', i);
            if (semi == std::string::npos) return fail("bad entity");
            std::string e = raw.substr(i + 1, semi - i - 1);
            if (e == "amp") out += '&';
            else if (e == "lt") out += '<';
            else if (e == "gt") out += '>';
            else if (e == "quot") out += '"';
            else if (e == "apos") out += '\'';
            else if (!e.empty() && e[0] == '#') {
                long code = e.size() > 1 && (e[1] == 'x' || e[1] == 'X') ? std::strtol(e.c_str() + 2, nullptr, 16)
                                                                          : std::strtol(e.c_str() + 1, nullptr, 10);
                if (code < 0x80) out += char(code);
                else if (code < 0x800) { out += char(0xC0 | (code >> 6)); out += char(0x80 | (code & 0x3F)); }
                else { out += char(0xE0 | ((code >> 12) & 0x0F)); out += char(0x80 | ((code >> 6) & 0x3F)); out += char(0x80 | (code & 0x3F)); }
            } else return fail("unknown entity &" + e + ";");
            i = semi;
        }
        return true;
    }
    bool number(const std::string& t, double& out) {
        const char* b = t.c_str();
        while (*b == ' ' || *b == '\n' || *b == '\t' || *b == '\r') ++b;
        char* end = nullptr;
        out = std::strtod(b, &end);
        if (end == b) return fail("not a number: " + t);
        while (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r') ++end;
        if (*end) return fail("not a number: " + t);
        return true;
    }
    bool closeTag(const std::string& name) {
        skipMisc();
        std::string close = "</" + name + ">";
        if (!startsWith(close.c_str())) return fail("expected " + close);
        pos_ += close.size();
        return true;
    }

    bool value(PlistValue& v) {
        if (++depth_ > 64) return fail("nesting too deep");
        bool ok = valueInner(v);
        --depth_;
        return ok;
    }

    bool valueInner(PlistValue& v) {
        std::string name;
        bool selfClosed = false;
        if (!openTag(name, selfClosed)) return false;
        v = PlistValue();
        if (name == "true" || name == "false") {
            v.type = PlistValue::Type::Bool;
            v.num = name == "true" ? 1 : 0;
            return selfClosed || closeTag(name);
        }
        if (name == "dict") {
            v.type = PlistValue::Type::Dict;
            if (selfClosed) return true;
            for (;;) {
                skipMisc();
                if (startsWith("</dict>")) { pos_ += 7; return true; }
                std::string k;
                bool sc = false;
                if (!openTag(k, sc)) return false;
                if (k != "key") return fail("expected <key>, found <" + k + ">");
                std::string key;
                if (!sc && !text("key", key)) return false;
                PlistValue member;
                if (!value(member)) return false;
                v.dict[key] = std::move(member);
            }
        }
        if (name == "array") {
            v.type = PlistValue::Type::Array;
            if (selfClosed) return true;
            for (;;) {
                skipMisc();
                if (startsWith("</array>")) { pos_ += 8; return true; }
                PlistValue item;
                if (!value(item)) return false;
                v.array.push_back(std::move(item));
            }
        }
        std::string t;
        if (!selfClosed && !text(name, t)) return false;
        if (name == "string" || name == "data" || name == "date") {
            v.type = PlistValue::Type::String;
            v.str = t;
            return true;
        }
        if (name == "real" || name == "integer") {
            v.type = name == "real" ? PlistValue::Type::Real : PlistValue::Type::Integer;
            return number(t, v.num);
        }
        return fail("unknown element <" + name + ">");
    }

    const std::string& s_;
    size_t pos_ = 0;
    int depth_ = 0;
    std::string err_;
    size_t errPos_ = 0;
};

}  // namespace

bool parsePropertyList(const std::string& text, PlistValue& out, std::string* error) {
    Parser p(text);
    PlistValue v;
    if (!p.document(v)) {
        if (error) *error = p.error();
        return false;
    }
    out = std::move(v);
    return true;
}

}  // namespace pel
