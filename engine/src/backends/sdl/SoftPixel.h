// One ARGB8888 pixel as SDL's generic blitters and its triangles work it
// out, shared by our blits and our triangles so both give SDL's pixels.
#pragma once

#include <algorithm>
#include <cstdint>

namespace pel::sdl {

// Rounded down, as SDL divides.
inline uint32_t div255(uint32_t v) { return v / 255u; }

// Lays a colour already premultiplied by its alpha `sa` on the frame's
// pixel `d`: blending keeps 255 - sa of the frame (rounded down) and gives
// alpha sa + the frame's kept share; adding saturates each channel and keeps
// the frame's alpha.
inline uint32_t layPremultiplied(uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa, uint32_t d, bool add) {
    uint32_t dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255, da = d >> 24;
    if (!add) {
        const uint32_t keep = 255 - sa;
        dr = sr + div255(keep * dr);
        dg = sg + div255(keep * dg);
        db = sb + div255(keep * db);
        da = sa + div255(keep * da);
    } else {
        dr = std::min(255u, sr + dr);
        dg = std::min(255u, sg + dg);
        db = std::min(255u, sb + db);
    }
    return da << 24 | dr << 16 | dg << 8 | db;
}

}  // namespace pel::sdl
