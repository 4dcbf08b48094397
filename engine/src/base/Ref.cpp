#include "pel/base/Ref.h"

#include "pel/base/Assert.h"
#include "pel/base/AutoreleasePool.h"

namespace pel {

namespace {
long g_liveObjects = 0;
}

Ref::Ref() { ++g_liveObjects; }

Ref::~Ref() {
    --g_liveObjects;
    if (weak_) {
        weak_->alive = false;
        weak_->drop();
    }
}

void Ref::retainOfReleased() { PEL_ASSERT(false, "retain of a released object"); }
void Ref::releaseOfReleased() { PEL_ASSERT(false, "release of a released object"); }

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

WeakBlock* Ref::weakBlock() {
    if (!weak_) weak_ = new WeakBlock();
    return weak_;
}

long Ref::liveObjects() { return g_liveObjects; }

}  // namespace pel
