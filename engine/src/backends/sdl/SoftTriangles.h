// Textured triangles drawn straight into an ARGB8888 surface, picking the
// same pixels, the same texels and the same blend arithmetic as SDL's
// software renderer does for SDL_RenderGeometry (nearest texel, top-left
// fill rule on corners snapped to whole pixels), without its per-pixel
// generic path: a row's span is solved from the edges once, the texel is
// stepped across it, and fully transparent texels are skipped.
#pragma once

#include <cstdint>

struct SDL_Surface;

namespace pel::sdl {

// One corner: where it lands in the frame, in whole pixels (y down), and
// the texel it takes, in whole texels.
struct TriangleCorner {
    int x = 0, y = 0;
    int u = 0, v = 0;
};

enum class TriangleBlend { None, Blend, Add };

// The picture's pixels: RGBA8 rows, `width` x `height`, without padding.
struct TrianglePicture {
    const uint8_t* rgba = nullptr;
    int width = 0, height = 0;
};

// Draws one triangle of `picture` into `frame` (ARGB8888), cut to the
// frame and to the clip (x, y, w, h in pixels), each texel's colour
// multiplied by `modulate` (r, g, b, a; 255 each leaves it) as SDL's colour
// and alpha mods do.
void drawTexturedTriangle(SDL_Surface* frame, const int clip[4], const TrianglePicture& picture,
                          const TriangleCorner corners[3], const uint8_t modulate[4], TriangleBlend blend);

}  // namespace pel::sdl
