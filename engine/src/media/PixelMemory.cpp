#include "media/PixelMemory.h"

#include <cstdlib>  // names the C library (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pel {
namespace media {

void returnPixelPagesWhenFreed() {
#if defined(__GLIBC__)
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
    (void)fixed;
#endif
}

}  // namespace media
}  // namespace pel
