// Watches the ways out of the app as they happen: every call of a bridge
// that leaves the app (an address, the rating page, a share, a post, the
// newsletter) is held against the parental gate's answers, which the gate
// logs as it decides. A call is earned by one right answer given before it
// and not used by another call; any other call is counted as unearned.
//
//   testsupport::LeavingWatch watch(java_);   // the fixture's JavaCalls
//   ... touches ...
//   EXPECT_EQ(watch.unearned(), 0);
//
// One watch at a time (it takes the log's extra sink and the recorder's
// onCall while alive).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "JavaCalls.h"
#include "pel/base/Log.h"

namespace testsupport {

class LeavingWatch {
public:
    // The Java methods that take the user out of the app.
    static const std::vector<std::string>& leavingMethods() {
        static const std::vector<std::string> m = {"openURL",    "rateApp",     "autoRateApp",
                                                   "viralShare", "postFBStory", "viralNewsletter"};
        return m;
    }
    static bool leaves(const std::string& method) {
        const auto& m = leavingMethods();
        return std::find(m.begin(), m.end(), method) != m.end();
    }

    explicit LeavingWatch(JavaCalls& java) : java_(java) {
        pel::logcapture::setSink([this](const std::string& line) {
            if (line.find("Verification Successful!") != std::string::npos) {
                ++right_;
                ++unused_;
            } else if (line.find("Verification Failed!") != std::string::npos) {
                ++wrong_;
            }
        });
        java_.onCall = [this](const JavaCalls::Lookup& l) {
            if (!leaves(l.method)) return;
            calls_.push_back(l.method);
            if (unused_ > 0) --unused_;
            else ++unearned_;
        };
    }
    ~LeavingWatch() {
        pel::logcapture::setSink(nullptr);
        java_.onCall = nullptr;
    }
    LeavingWatch(const LeavingWatch&) = delete;
    LeavingWatch& operator=(const LeavingWatch&) = delete;

    int rightAnswers() const { return right_; }
    int wrongAnswers() const { return wrong_; }
    // The leaving calls, in order, and those no right answer stood before.
    const std::vector<std::string>& calls() const { return calls_; }
    int unearned() const { return unearned_; }

private:
    JavaCalls& java_;
    int right_ = 0, wrong_ = 0, unused_ = 0, unearned_ = 0;
    std::vector<std::string> calls_;
};

}  // namespace testsupport
