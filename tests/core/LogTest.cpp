// The engine log: its lines as printf writes them, and a worker thread still
// logging while the process exits.
#include <gtest/gtest.h>

#include <climits>
#include <condition_variable>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "base/LogFormat.h"
#include "pel/base/Log.h"

namespace {

// The log's formatter and vsnprintf on the same format and arguments, into
// `cap` bytes: the same text, the same cut.
struct SameAsPrintf {
    size_t cap;

    static std::string ours(size_t cap, const char* fmt, ...) {
        std::string out(cap, '#');
        va_list ap;
        va_start(ap, fmt);
        const size_t n = pel::logformat::format(&out[0], cap, fmt, ap);
        va_end(ap);
        EXPECT_EQ(out[n], '\0') << fmt;
        return out.substr(0, n);
    }
    static std::string theirs(size_t cap, const char* fmt, ...) {
        std::string out(cap, '#');
        va_list ap;
        va_start(ap, fmt);
        vsnprintf(&out[0], cap, fmt, ap);
        va_end(ap);
        return out.c_str();
    }
    template <class... Args>
    void operator()(const char* fmt, Args... args) const {
        EXPECT_EQ(ours(cap, fmt, args...), theirs(cap, fmt, args...)) << "format \"" << fmt << "\", " << cap << " bytes";
    }
};

TEST(LogFormat, WritesWhatPrintfWritesAndCutsWhereItCuts) {
    const std::string longText(5000, 'x');
    const char* none = nullptr;
    for (size_t cap : {size_t(4096), size_t(1), size_t(2), size_t(7), size_t(12), size_t(40)}) {
        const SameAsPrintf same{cap};
        same("plain text, no conversion");
        same("");
        same("100%% sure, %s%%", "twice");
        same("SDK::Network id: %d | Name: %s | Priority : %d | Type: %s", 3, "ADMOB", -12, "Banner");
        same("%s|%s|%s", "", none, "after none");
        same("%d %i %d %i", 0, -1, INT_MIN, INT_MAX);
        same("%u %u", 0u, UINT_MAX);
        same("%ld %li %lu", LONG_MIN, LONG_MAX, ULONG_MAX);
        same("%lld %llu", LLONG_MIN, ULLONG_MAX);
        same("%zu %zd %zu", size_t(0), static_cast<ptrdiff_t>(-5), SIZE_MAX);
        same("%c%c%c", 'a', '%', 'z');
        same("before %c after", 0);  // a line ends at its first '\0'
        same("%s", longText.c_str());
        same("%s and more", longText.c_str());
        // Formats written by vsnprintf itself.
        same("%5d|%-5d|%05d", 42, 42, 42);
        same("%.3f %g", 1.23456, 0.5);
        same("%x %X %o %p", 255u, 255u, 8u, static_cast<void*>(nullptr));
        same("%.2s|%10s", "abcdef", "right");
        same("%hd %hhu", 70000, 300);
        same("%s then %.1f", "text", 2.25);
        same("ends in a lone %");
    }
}

// A static object made before every ordinary one of the process, so
// destroyed after all of them, the log's included, when the process exits.
struct AfterTheLastStatic {
    std::function<void()> then;
    ~AfterTheLastStatic() {
        if (then) then();
    }
};
__attribute__((init_priority(101))) AfterTheLastStatic g_afterTheLastStatic;

// One-shot gate between two threads.
class Gate {
public:
    void open() {
        std::lock_guard<std::mutex> lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    void wait() {
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait(lock, [&] { return open_; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

// A killed session exits with the game's worker threads (an HTTP transfer, a
// picture decoded ahead, a file writer) still running: the log must take
// their lines while, and after, the process's static objects go.
TEST(LogDeathTest, AWorkerLogsWhileTheProcessExitsAndItsStaticsGo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            pel::logcapture::setEcho(false);
            int sunk = 0;
            pel::logcapture::setSink([&sunk](const std::string& line) { sunk += line == "worker: late line"; });
            // A full capture, as a long session has.
            for (int i = 0; i < 30000; ++i) pel::log("session line %d", i);
            Gate exiting;
            std::thread worker([&] {
                exiting.wait();
                pel::log("worker: late line");
            });
            g_afterTheLastStatic.then = [&] {
                exiting.open();
                worker.join();
                const bool kept = pel::logcapture::count("worker: late line") == 1 && sunk == 1;
                std::_Exit(kept ? 0 : 3);
            };
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
