// Where decoded pixels go when they are freed.
#pragma once

namespace pel {
namespace media {

// Blocks the size of a picture's pixels (from 128 KiB: a 768x1024 background
// is 3 MiB) are mapped apart from the heap from now on, so that freeing a
// picture hands its pages back to the system at once. glibc's allocator
// otherwise raises that threshold to the largest block freed, after which
// pictures come from the heap, whose freed middle stays with the process:
// it would keep the busiest scene's pages for the rest of the run. Other C
// libraries are left as they are. Idempotent.
void returnPixelPagesWhenFreed();

}  // namespace media
}  // namespace pel
