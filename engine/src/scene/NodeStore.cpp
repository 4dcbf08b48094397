#include "scene/NodeStore.h"

#include <mutex>
#include <new>

namespace pel {
namespace nodestore {

#if defined(__SANITIZE_ADDRESS__)
#define PEL_NODE_STORE_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PEL_NODE_STORE_PLAIN 1
#endif
#endif

#if defined(PEL_NODE_STORE_PLAIN)

// Under AddressSanitizer every node is its own heap block, so a node used
// after it was freed, or never freed, is reported where it happens.
void* allocate(std::size_t size) { return ::operator new(size); }
void release(void* p, std::size_t) { ::operator delete(p); }

#else

namespace {

// Nodes of one size (rounded up to kGrain) are carved from shared blocks,
// one after another, so the nodes a scene adds in a row lie next to each
// other and the frame's walks over them read memory in order. A freed node's
// place goes on its size's free list for the next node of that size; the
// blocks stay for the life of the process.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 1024;  // larger kinds come from the heap
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kBlockBytes = 64 * 1024;

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* free = nullptr;
    char* next = nullptr;  // the unused rest of the newest block
    char* end = nullptr;
};

struct Store {
    // Nodes are made and freed on the main thread; the lock keeps the
    // lists whole should another thread make one.
    std::mutex lock;
    SizeClass classes[kClasses];
};

Store& store() {
    // Never destroyed: a node freed by a static's destructor at exit still
    // finds its list.
    static Store* s = new Store();
    return *s;
}

}  // namespace

void* allocate(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t bytes = (size + kGrain - 1) / kGrain * kGrain;
    Store& s = store();
    std::lock_guard<std::mutex> hold(s.lock);
    SizeClass& c = s.classes[bytes / kGrain - 1];
    if (c.free) {
        FreeSlot* slot = c.free;
        c.free = slot->next;
        return slot;
    }
    if (static_cast<std::size_t>(c.end - c.next) < bytes) {
        // On a cache line's start, so a node of 128 bytes spans two lines.
        c.next = static_cast<char*>(::operator new(kBlockBytes, std::align_val_t(64)));
        c.end = c.next + kBlockBytes / bytes * bytes;
    }
    void* p = c.next;
    c.next += bytes;
    return p;
}

void release(void* p, std::size_t size) {
    if (!p) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(p);
        return;
    }
    const std::size_t bytes = (size + kGrain - 1) / kGrain * kGrain;
    Store& s = store();
    std::lock_guard<std::mutex> hold(s.lock);
    SizeClass& c = s.classes[bytes / kGrain - 1];
    auto* slot = static_cast<FreeSlot*>(p);
    slot->next = c.free;
    c.free = slot;
}

#endif

}  // namespace nodestore
}  // namespace pel
