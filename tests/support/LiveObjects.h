// The leak check of engine objects: how many more pel::Ref objects are alive
// now than when the check was made (the autorelease pool drained first both
// times, so only objects something still holds count).
#pragma once

#include "pel/base/AutoreleasePool.h"
#include "pel/base/Ref.h"

namespace testsupport {

class LiveObjects {
public:
    LiveObjects() : before_(now()) {}
    // Starts counting again from what is alive now.
    void reset() { before_ = now(); }
    long added() const { return now() - before_; }

private:
    static long now() {
        pel::AutoreleasePool::current().drain();
        return pel::Ref::liveObjects();
    }
    long before_;
};

}  // namespace testsupport
