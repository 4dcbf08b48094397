#include "SoftFill.h"

#include <SDL.h>

#include <algorithm>

namespace pel::sdl {

void fillSolidRect(SDL_Surface* frame, const int clip[4], const int rect[4], const uint8_t rgba[4]) {
    if (!frame) return;
    const int x0 = std::max({rect[0], clip[0], 0}), y0 = std::max({rect[1], clip[1], 0});
    const int x1 = std::min({rect[0] + rect[2], clip[0] + clip[2], frame->w});
    const int y1 = std::min({rect[1] + rect[3], clip[1] + clip[3], frame->h});
    if (x0 >= x1 || y0 >= y1) return;
    const uint32_t a = rgba[3], keep = 255 - a;
    const uint32_t r = rgba[0] * a / 255, g = rgba[1] * a / 255, b = rgba[2] * a / 255;
    for (int y = y0; y < y1; ++y) {
        uint32_t* px = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch);
        if (a == 255) {
            std::fill(px + x0, px + x1, 0xff000000u | r << 16 | g << 8 | b);
            continue;
        }
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
        // Byte by byte (B, G, R, A in memory), which the compiler does many
        // at a time: keep * d / 255 is (v + 1 + (v >> 8)) >> 8 for every
        // v = keep * d up to 255 * 255.
        const uint8_t add[4] = {uint8_t(b), uint8_t(g), uint8_t(r), uint8_t(a)};
        const uint16_t k = uint16_t(keep);
        uint8_t* bytes = reinterpret_cast<uint8_t*>(px + x0);
        for (int x = x0; x < x1; ++x, bytes += 4)
            for (int c = 0; c < 4; ++c) {
                const uint16_t v = uint16_t(k * bytes[c]);
                bytes[c] = uint8_t(add[c] + ((v + 1 + (v >> 8)) >> 8));
            }
#else
        for (int x = x0; x < x1; ++x) {
            const uint32_t d = px[x];
            const uint32_t dr = r + keep * ((d >> 16) & 255) / 255, dg = g + keep * ((d >> 8) & 255) / 255;
            const uint32_t db = b + keep * (d & 255) / 255, da = a + keep * (d >> 24) / 255;
            px[x] = da << 24 | dr << 16 | dg << 8 | db;
        }
#endif
    }
}

}  // namespace pel::sdl
