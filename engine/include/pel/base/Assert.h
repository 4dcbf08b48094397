// Engine asserts: a failed check calls the assert handler (by default it logs
// the message); it never aborts a shipped game.
#pragma once

#include <functional>
#include <string>

namespace pel {

using AssertHandler = std::function<void(const char* expr, const char* file, int line, const std::string& msg)>;
void setAssertHandler(AssertHandler handler);
void assertFailed(const char* expr, const char* file, int line, const std::string& msg);

}  // namespace pel

#define PEL_ASSERT(cond, msg) \
    do { if (!(cond)) ::pel::assertFailed(#cond, __FILE__, __LINE__, (msg)); } while (0)
