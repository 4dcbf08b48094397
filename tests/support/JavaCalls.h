// What the code under test asked of Java: every static Java method a bridge
// looked up, in order. The bridges look a method up for each call, with or
// without a VM (without one the lookup fails and nothing reaches Java), so
// the lookups are the calls the game made. Records from construction until
// destruction; one recorder at a time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pel/services/Jni.h"

namespace testsupport {

class JavaCalls {
public:
    struct Lookup {
        std::string classPath, method, signature;
        bool found;
    };

    JavaCalls() {
        pel::jni::setLookupObserver([this](const char* c, const char* m, const char* s, bool found) {
            all_.push_back({c ? c : "", m ? m : "", s ? s : "", found});
            if (onCall) onCall(all_.back());
        });
    }
    ~JavaCalls() { pel::jni::setLookupObserver(nullptr); }
    JavaCalls(const JavaCalls&) = delete;
    JavaCalls& operator=(const JavaCalls&) = delete;

    const std::vector<Lookup>& all() const { return all_; }
    // The method names, in order.
    std::vector<std::string> methods() const {
        std::vector<std::string> out;
        for (const auto& l : all_) out.push_back(l.method);
        return out;
    }
    size_t count(const std::string& method) const {
        size_t n = 0;
        for (const auto& l : all_) n += l.method == method;
        return n;
    }
    bool anyFound() const {
        for (const auto& l : all_)
            if (l.found) return true;
        return false;
    }
    void clear() { all_.clear(); }

    // Runs at each call, as it is made (after it is recorded).
    std::function<void(const Lookup&)> onCall;

private:
    std::vector<Lookup> all_;
};

}  // namespace testsupport
