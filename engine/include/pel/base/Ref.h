// Intrusive reference counting for every engine object.
//
// Rules:
//  - `new` gives a count of 1, owned by the creator.
//  - `create()` factories call autorelease(): the object lives until the end of
//    the current frame unless something retains it.
//  - Fields that keep an object hold it in a RefPtr (retains / releases).
//  - Parents keep their children, running actions keep their targets.
#pragma once

#include <cstdint>

namespace pel {

class WeakBlock;

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: reference counting sits on every frame's hot paths.
    void retain() {
        if (refCount_ == 0) retainOfReleased();
        ++refCount_;
    }
    void release() {
        if (refCount_ == 0) {
            releaseOfReleased();
            return;
        }
        if (--refCount_ == 0) delete this;
    }
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

    // Shared liveness block used by WeakPtr; created on first request.
    WeakBlock* weakBlock();

    // Number of engine objects alive right now (for leak checks in tests).
    static long liveObjects();

protected:
    Ref();

private:
    static void retainOfReleased();
    static void releaseOfReleased();
    unsigned refCount_ = 1;
    WeakBlock* weak_ = nullptr;
};

// A small liveness record shared between an object and its weak pointers.
class WeakBlock {
public:
    bool alive = true;
    unsigned holders = 1;  // the object itself counts as one holder
    void drop() { if (--holders == 0) delete this; }
};

// Member-function callbacks taking the sender (menus, dialogs, call-funcs).
typedef void (Ref::*SEL_MenuHandler)(Ref* sender);
typedef void (Ref::*SEL_CallFunc)();
typedef void (Ref::*SEL_CallFuncO)(Ref* object);
typedef void (Ref::*SEL_Schedule)(float dt);

#define menu_selector(_SEL) static_cast<pel::SEL_MenuHandler>(&_SEL)
#define callfunc_selector(_SEL) static_cast<pel::SEL_CallFunc>(&_SEL)
#define callfuncO_selector(_SEL) static_cast<pel::SEL_CallFuncO>(&_SEL)
#define schedule_selector(_SEL) static_cast<pel::SEL_Schedule>(&_SEL)

}  // namespace pel
