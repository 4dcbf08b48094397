// Upright pictures copied or blended 1:1 straight into an ARGB8888 surface,
// with the very arithmetic SDL's own blitters use for a same-format
// SDL_BlitSurface (its per-pixel alpha blitter for a plain blend, its
// generic modulating blitters once a colour or alpha mod is set, a row copy
// for an opaque picture), several pixels at a time and skipping the fully
// transparent ends and stretches of each row and copying its fully opaque
// stretches; and SDL's bilinear stretch, computed the way its SIMD paths
// compute it.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace pel::sdl {

class RowBands;

// Pixels in the frame's format (ARGB8888), rows `pitch` bytes apart.
struct BlitPicture {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
};

// A run of one row of a picture, [first, end) in its pixels, with no long
// stretch of fully transparent pixels in it; `solid` when every pixel of it
// is fully opaque.
struct BlitSpan {
    int first = 0, end = 0;
    bool solid = false;
};

// The runs of each row of a picture worth drawing: row y's are
// spans[rowStart[y], rowStart[y + 1]), left to right.
struct BlitRows {
    std::vector<uint32_t> rowStart;
    std::vector<BlitSpan> spans;
};

// Each row's runs: the fully transparent ends and long stretches left out,
// long fully opaque stretches apart (copied, not blended).
BlitRows measureRows(const BlitPicture& picture);
// The same a few rows at a time: appends rows [firstRow, endRow) to `rows`
// (measureRows is these for every row, then the end of the last).
void measureRowsInto(BlitRows& rows, const BlitPicture& picture, int firstRow, int endRow);

// What measureRows gives for a fully opaque picture of width x height,
// without reading it.
BlitRows opaqueRows(int width, int height);

enum class BlitBlend { None, Blend, Add };

// Draws `picture` 1:1 with its top-left corner at (x, y) of `frame`
// (ARGB8888), cut to the frame and to the clip (x, y, w, h in pixels), its
// colours multiplied by `modulate` (r, g, b, a; 255 each leaves them) as
// SDL's colour and alpha mods do. `rows`, when given, are the picture's own
// (measureRows): what lies outside them is left alone (None still copies
// every pixel).
void blitPicture(SDL_Surface* frame, const int clip[4], const BlitPicture& picture, const BlitRows* rows, int x, int y,
                 const uint8_t modulate[4], BlitBlend blend);

// Stretches `part` (x, y, w, h) of `from` to w x h into `to` (the same
// format, rows `toPitch` bytes apart) with the very pixels of SDL's
// bilinear stretch (SDL_SoftStretchLinear, as its SIMD paths compute it):
// 7-bit weights, rows mixed first and kept whole, then columns, one shift
// at the end. False when it cannot (a part under 2 pixels across or down,
// or a CPU where SDL rounds otherwise); the caller then asks SDL. With
// `bands`, the rows are shared among its threads (each row is worked out
// from the picture alone: the same pixels).
// Only rows [firstRow, endRow) of the stretch are written when given (the
// rest of `to` is left alone; -1: to the last).
bool stretchPicture(const BlitPicture& from, const int part[4], uint32_t* to, int toPitch, int w, int h,
                    RowBands* bands = nullptr, int firstRow = 0, int endRow = -1);

}  // namespace pel::sdl
