#include "pel/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string_view>

#include "base/LogFormat.h"

namespace pel {

namespace {

const size_t kMaxCaptured = 20000;
const size_t kLineBytes = 4096;  // a line's bound, its terminating '\0' included

using Sink = std::function<void(const std::string&)>;

// Everything the log keeps. Made on first use and never destroyed: a worker
// thread (an HTTP transfer, a picture decoded ahead, the sound library's
// loader, a file writer) may still log while the process exits and its static
// objects go, and then finds the log whole.
struct LogState {
    std::mutex mutex;  // the capture and the echo switch
    // The captured lines back to back, and where each ends in `text`.
    std::string text;
    std::vector<size_t> ends;
    bool echo = true;

    // Held while the sink runs and while it is replaced, so that setSink()
    // returns only once no thread is inside the sink it replaced; recursive
    // for a sink that logs.
    std::recursive_mutex sinkMutex;
    std::shared_ptr<const Sink> sink;
    std::atomic<bool> sinkSet{false};  // read without the lock: most lines meet no sink

    size_t startOf(size_t i) const { return i ? ends[i - 1] : 0; }
    std::string_view line(size_t i) const { return std::string_view(text).substr(startOf(i), ends[i] - startOf(i)); }
};

LogState& state() {
    static LogState* const s = [] {
        auto* made = new LogState();
        // A child forked while another thread logs would find the locks
        // taken for ever: fork waits until no thread holds them.
        pthread_atfork([] { state().sinkMutex.lock(), state().mutex.lock(); },
                       [] { state().mutex.unlock(), state().sinkMutex.unlock(); },
                       [] { state().mutex.unlock(), state().sinkMutex.unlock(); });
        return made;
    }();
    return *s;
}

}  // namespace

void log(const char* fmt, ...) {
    char buf[kLineBytes];
    va_list ap;
    va_start(ap, fmt);
    size_t n = logformat::format(buf, sizeof buf, fmt ? fmt : "(null)", ap);
    va_end(ap);
    while (n > 0 && buf[n - 1] == '\n') --n;
    const std::string_view line(buf, n);

    LogState& st = state();
    {
        std::lock_guard<std::mutex> lock(st.mutex);
        if (st.ends.size() >= kMaxCaptured) {
            // The oldest half goes.
            const size_t keepFrom = kMaxCaptured / 2;
            const size_t cut = st.ends[keepFrom - 1];
            st.text.erase(0, cut);
            st.ends.erase(st.ends.begin(), st.ends.begin() + static_cast<long>(keepFrom));
            for (size_t& e : st.ends) e -= cut;
        }
        st.text.append(line);
        st.ends.push_back(st.text.size());
        if (st.echo) fprintf(stderr, "pelmora: %.*s\n", static_cast<int>(n), buf);
    }
    if (!st.sinkSet.load(std::memory_order_acquire)) return;
    std::lock_guard<std::recursive_mutex> sinkLock(st.sinkMutex);
    // A copy: a sink that replaces the sink still runs to its end.
    if (std::shared_ptr<const Sink> sink = st.sink) (*sink)(std::string(line));
}

namespace logcapture {

std::vector<std::string> lines() {
    LogState& st = state();
    std::lock_guard<std::mutex> lock(st.mutex);
    std::vector<std::string> out;
    out.reserve(st.ends.size());
    for (size_t i = 0; i < st.ends.size(); ++i) out.emplace_back(st.line(i));
    return out;
}

void clear() {
    LogState& st = state();
    std::lock_guard<std::mutex> lock(st.mutex);
    st.text.clear();
    st.ends.clear();
}

bool contains(const std::string& needle) { return count(needle) > 0; }

size_t count(const std::string& needle) {
    LogState& st = state();
    std::lock_guard<std::mutex> lock(st.mutex);
    size_t n = 0;
    for (size_t i = 0; i < st.ends.size(); ++i)
        if (st.line(i).find(needle) != std::string_view::npos) ++n;
    return n;
}

void setEcho(bool echo) {
    LogState& st = state();
    std::lock_guard<std::mutex> lock(st.mutex);
    st.echo = echo;
}

void setSink(std::function<void(const std::string&)> sink) {
    LogState& st = state();
    std::shared_ptr<const Sink> next = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    std::lock_guard<std::recursive_mutex> lock(st.sinkMutex);
    st.sinkSet.store(next != nullptr, std::memory_order_release);
    st.sink = std::move(next);
}

}  // namespace logcapture

}  // namespace pel
