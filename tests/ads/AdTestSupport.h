// Shared fixture of the ad tests: a freshly configured service per case, the
// log captured quietly, and every Java method lookup the bridges make
// recorded (without a VM the lookups fail, so nothing reaches Java).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JavaCalls.h"
#include "QuiboAdServiceX.h"
#include "QuiboGRPServer.h"
#include "pel/base/Containers.h"
#include "pel/base/RefPtr.h"

namespace adtest {

// One entry of a placement dictionary.
struct Entry {
    const char* tag;   // "at_launch", "at_mid", "at_end"
    const char* name;  // "ADMOB", ...
    int priority;
    const char* type;  // "Interstitial", "Banner", "Video"
};

// A placement dictionary made of the entries, each tag's array in the order given.
pel::Dictionary* placements(const std::vector<Entry>& entries);

// The ids held by an array of pel::Integer.
std::vector<int> ids(const pel::Array* list);

class AdServiceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QuiboAdServiceX* ads() const { return QuiboAdServiceX::sharedQuiboAdServiceX(); }

    // Java method names looked up since the last clear, in order.
    std::vector<std::string> javaCalls() const;
    size_t javaCallCount(const std::string& method) const;
    // Lines logged since the last clear that contain `needle`.
    size_t logCount(const std::string& needle) const;
    void clearObservations();

    // Puts a server facade with the given super-cross-promotion flag into the
    // game manager (none when `on` is false and `withServer` is false).
    void setSuperCrossPromo(bool on, bool withServer = true);

private:
    pel::RefPtr<QuiboGRPServer> server_;
    testsupport::JavaCalls java_;
};

}  // namespace adtest
