#include "pel/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace pel {

namespace {
const size_t kMaxCaptured = 20000;
std::vector<std::string> g_lines;
bool g_echo = true;
std::function<void(const std::string&)> g_sink;
}  // namespace

void log(const char* fmt, ...) {
    char buf[4096];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt ? fmt : "(null)", ap);
    va_end(ap);
    std::string line(buf);
    while (!line.empty() && line.back() == '\n') line.pop_back();
    if (g_lines.size() >= kMaxCaptured) g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxCaptured / 2);
    g_lines.push_back(line);
    if (g_echo) fprintf(stderr, "pelmora: %s\n", line.c_str());
    if (g_sink) g_sink(line);
}

namespace logcapture {
const std::vector<std::string>& lines() { return g_lines; }
void clear() { g_lines.clear(); }
bool contains(const std::string& needle) { return count(needle) > 0; }
size_t count(const std::string& needle) {
    size_t n = 0;
    for (auto& l : g_lines)
        if (l.find(needle) != std::string::npos) ++n;
    return n;
}
void setEcho(bool echo) { g_echo = echo; }
void setSink(std::function<void(const std::string&)> sink) { g_sink = std::move(sink); }
}  // namespace logcapture

}  // namespace pel
