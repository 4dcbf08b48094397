// Textured triangles drawn straight into an ARGB8888 surface, picking the
// same pixels, the same texels and the same blend arithmetic as SDL's
// software renderer does for SDL_RenderGeometry (nearest texel, top-left
// fill rule on corners snapped to whole pixels), without its per-pixel
// generic path: a row's span is solved from the edges once, the texel is
// stepped across it (by a loop made for the blend, tint and fade in use),
// fully transparent texels are skipped, and so are, without reading them,
// the pixels whose texels lie in the picture's clear rectangle.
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

// The picture's pixels: RGBA8 rows, `width` x `height`, without padding,
// and a rectangle of its texels that are all fully transparent (columns
// clearX0 .. clearX1 - 1, rows clearY0 .. clearY1 - 1; none when empty):
// blended pixels that take their texel from there are passed over without
// reading it (a frame's window, the space around a small shape).
struct TrianglePicture {
    const uint8_t* rgba = nullptr;
    int width = 0, height = 0;
    int clearX0 = 0, clearY0 = 0, clearX1 = 0, clearY1 = 0;
};

// The largest rectangle of fully transparent texels of an RGBA8 picture,
// as x0, y0, x1, y1 (all 0 when it has none).
void findClearRect(const uint8_t* rgba, int width, int height, int rect[4]);

// Draws one triangle of `picture` into `frame` (ARGB8888), cut to the
// frame and to the clip (x, y, w, h in pixels), each texel's colour
// multiplied by `modulate` (r, g, b, a; 255 each leaves it) as SDL's colour
// and alpha mods do.
void drawTexturedTriangle(SDL_Surface* frame, const int clip[4], const TrianglePicture& picture,
                          const TriangleCorner corners[3], const uint8_t modulate[4], TriangleBlend blend);

}  // namespace pel::sdl
