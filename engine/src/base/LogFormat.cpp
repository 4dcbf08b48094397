#include "base/LogFormat.h"

#include <cstdio>
#include <cstring>

namespace pel::logformat {

namespace {

enum class Length { None, Long, LongLong, Size };

// What one conversion is, or false when it is not one written here.
bool parse(const char*& p, Length& length, char& conversion) {
    length = Length::None;
    if (*p == 'l') {
        ++p;
        length = Length::Long;
        if (*p == 'l') {
            ++p;
            length = Length::LongLong;
        }
    } else if (*p == 'z') {
        ++p;
        length = Length::Size;
    }
    conversion = *p;
    switch (conversion) {
        case 'd': case 'i': case 'u': return true;
        case 's': case 'c': return length == Length::None;
        case '%': return length == Length::None;
        default: return false;
    }
}

// True when every conversion of `fmt` is one written here.
bool writable(const char* fmt) {
    for (const char* p = fmt; (p = std::strchr(p, '%')) != nullptr;) {
        ++p;
        Length length;
        char conversion;
        if (!parse(p, length, conversion)) return false;
        ++p;
    }
    return true;
}

// Appends to out[0, cap - 1), counting what did not fit as vsnprintf counts
// it (only the cut matters here).
struct Out {
    char* out;
    size_t cap;
    size_t n = 0;
    void put(char c) {
        if (n + 1 < cap) out[n] = c;
        ++n;
    }
    void put(const char* s, size_t len) {
        if (n + 1 < cap) std::memcpy(out + n, s, n + len + 1 <= cap ? len : cap - 1 - n);
        n += len;
    }
};

void putUnsigned(Out& o, unsigned long long v, bool negative) {
    char digits[24];
    size_t i = sizeof digits;
    do {
        digits[--i] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    if (negative) digits[--i] = '-';
    o.put(digits + i, sizeof digits - i);
}

void putSigned(Out& o, long long v) {
    // The magnitude of the smallest value does not fit its own type.
    const unsigned long long magnitude = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    putUnsigned(o, magnitude, v < 0);
}

}  // namespace

size_t format(char* out, size_t cap, const char* fmt, va_list ap) {
    if (!writable(fmt)) {
        va_list copy;
        va_copy(copy, ap);
        out[0] = '\0';
        vsnprintf(out, cap, fmt, copy);  // a bad format still leaves what came before it
        va_end(copy);
        out[cap - 1] = '\0';
        return std::strlen(out);
    }
    Out o{out, cap};
    for (const char* p = fmt; *p;) {
        const char* percent = std::strchr(p, '%');
        if (!percent) {
            o.put(p, std::strlen(p));
            break;
        }
        o.put(p, static_cast<size_t>(percent - p));
        p = percent + 1;
        Length length;
        char conversion;
        parse(p, length, conversion);
        ++p;
        switch (conversion) {
            case '%': o.put('%'); break;
            case 'c': o.put(static_cast<char>(va_arg(ap, int))); break;
            case 's': {
                const char* s = va_arg(ap, const char*);
                if (!s) s = "(null)";
                o.put(s, std::strlen(s));
                break;
            }
            case 'u':
                switch (length) {
                    case Length::None: putUnsigned(o, va_arg(ap, unsigned), false); break;
                    case Length::Long: putUnsigned(o, va_arg(ap, unsigned long), false); break;
                    case Length::LongLong: putUnsigned(o, va_arg(ap, unsigned long long), false); break;
                    case Length::Size: putUnsigned(o, va_arg(ap, size_t), false); break;
                }
                break;
            default:  // d, i
                switch (length) {
                    case Length::None: putSigned(o, va_arg(ap, int)); break;
                    case Length::Long: putSigned(o, va_arg(ap, long)); break;
                    case Length::LongLong: putSigned(o, va_arg(ap, long long)); break;
                    // %zd: the signed type of size_t's width.
                    case Length::Size: putSigned(o, static_cast<long long>(va_arg(ap, ptrdiff_t))); break;
                }
                break;
        }
    }
    const size_t written = o.n < cap ? o.n : cap - 1;
    out[written] = '\0';
    return std::strlen(out);
}

}  // namespace pel::logformat
