// Solid rectangles drawn straight into an ARGB8888 surface with the blend
// arithmetic of SDL's software renderer (premultiplied colour over the
// pixel, both divided by 255 as it divides them), a row at a time.
#pragma once

#include <cstdint>

struct SDL_Surface;

namespace pel::sdl {

// Blends `rgba` over the pixels x, y, w, h of `frame` (ARGB8888), cut to
// the frame and to the clip (x, y, w, h).
void fillSolidRect(SDL_Surface* frame, const int clip[4], const int rect[4], const uint8_t rgba[4]);

}  // namespace pel::sdl
