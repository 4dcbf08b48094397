// The per-frame autorelease pool: objects handed to autorelease() are released
// once when the director drains the pool at the end of a frame.
#pragma once

#include <cstddef>
#include <vector>

namespace pel {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& current();
    void add(Ref* obj);
    // Releases every pooled object once. Objects autoreleased while draining
    // go into the next round of the same drain.
    void drain();
    bool contains(const Ref* obj) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace pel
