// The engine log. Every line goes to stderr (or the platform log) and to an
// in-memory capture that tests can read and clear. Any thread may log, at any
// time: also while the process exits and its static objects are destroyed
// (the log's own state never is).
#pragma once

#include <string>
#include <vector>
#include <functional>

namespace pel {

// printf-style; one call is one line (a trailing newline is not needed).
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

namespace logcapture {
// Lines logged since the last clear(), oldest first (kept up to a bound): a
// copy, as other threads may be logging.
std::vector<std::string> lines();
void clear();
// True when some captured line contains `needle`.
bool contains(const std::string& needle);
size_t count(const std::string& needle);
// Silence stderr output (the capture still records). Tests use this.
void setEcho(bool echo);
// Extra sink (the desktop host may mirror lines into a file), called on the
// logging thread, one line at a time. Replacing it (with nullptr: removing
// it) returns once no thread is inside the sink before, so what that sink
// captured may go right after.
void setSink(std::function<void(const std::string&)> sink);
}  // namespace logcapture

}  // namespace pel
