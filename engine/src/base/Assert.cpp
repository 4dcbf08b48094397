#include "pel/base/Assert.h"

#include "pel/base/Log.h"

namespace pel {

namespace {
AssertHandler& handler() {
    static AssertHandler h;
    return h;
}
}  // namespace

void setAssertHandler(AssertHandler h) { handler() = std::move(h); }

void assertFailed(const char* expr, const char* file, int line, const std::string& msg) {
    if (handler()) {
        handler()(expr, file, line, msg);
        return;
    }
    log("assert failed: %s (%s) at %s:%d", msg.c_str(), expr, file, line);
}

}  // namespace pel
