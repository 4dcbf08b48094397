// Where a picture has any pixel that is not fully transparent, in bands of
// rows, and the frame rectangles an upright draw of it can change. A GL
// renderer draws the picture's quad once per rectangle with the scissor
// set to it: the quad and its texture coordinates stay as they were, so
// every pixel drawn is what the plain draw gives, and the pixels left out
// are those whose bilinear sample reads only transparent texels, which
// blending (over or added) leaves as they are. What a software rasteriser
// is spared is the shading and blending of a picture's empty parts: the
// hole of a photo frame, the margins around a figure.
#pragma once

#include <cstdint>
#include <vector>

namespace pel::sdl {

// Bands of picture rows with the runs of columns in them that hold a
// visible texel (alpha above 0), an empty band having none.
struct PictureCoverage {
    struct Run {
        int x0 = 0, x1 = 0;  // texel columns [x0, x1)
    };
    struct Band {
        int y0 = 0, y1 = 0;  // texel rows [y0, y1)
        // The runs of the rows one above to one below the band, so that a
        // sample between a band's edge row and its neighbour's is covered.
        std::vector<Run> runs;
    };
    int width = 0, height = 0;
    std::vector<Band> bands;
    // The share of the picture's area that the runs cover, 0 to 1.
    float covered = 1;
};

// The coverage of `rgba` (w x h RGBA8 rows without padding).
PictureCoverage measureCoverage(const uint8_t* rgba, int w, int h);

// A frame rectangle in pixels, rows running down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The pixels in both (w or h 0 when none).
PixelRect intersect(const PixelRect& a, const PixelRect& b);

// The rectangles, apart from each other and inside `limit`, that hold every
// pixel whose sample can read a visible texel when the texels [u0, u1) x
// [v0, v1) of the picture are drawn upright onto the frame area x0..x1,
// y0..y1 (frame pixels, rows running down; x1 < x0 or y1 < y0 for a
// mirrored draw). Empty when the draw changes no pixel. False when the
// draw is one that banding does not serve (shrunk more than the bands'
// margin covers); `out` then says nothing.
bool coveredRects(const PictureCoverage& c, float u0, float v0, float u1, float v1, float x0, float y0, float x1, float y1,
                  const PixelRect& limit, std::vector<PixelRect>& out);

// The texels [x0, x1) x [y0, y1) that hold every visible texel (alpha
// above 0) of a picture; empty for a wholly transparent one.
struct TexelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The box of `rgba` (w x h RGBA8 rows without padding). Only the empty
// margins are read past the first visible texel of each side, so a picture
// without margins costs little more than a look at its edges.
TexelBox visibleBox(const uint8_t* rgba, int w, int h);

// The one frame rectangle, inside `limit`, that holds every pixel whose
// bilinear sample (clamped to the picture's edge) can read a texel of `box`
// when the texels [u0, u1) x [v0, v1) of a w x h picture are drawn upright
// onto the frame area x0..x1, y0..y1 (as coveredRects takes them). Pixels
// outside it read only fully transparent texels, which blending over or
// adding leaves as they are: a draw scissored to it changes the same pixels
// in the same way as the draw itself. Empty (w or h 0) when the draw
// changes no pixel.
PixelRect visibleRect(const TexelBox& box, int w, int h, float u0, float v0, float u1, float v1, float x0, float y0,
                      float x1, float y1, const PixelRect& limit);

// The longest run of picture rows that are fully opaque (alpha 255) from
// edge to edge, as the texels [0, w) x [y0, y1); empty when there is none
// (a shelf or a table top under the scene's figures).
TexelBox opaqueRows(const uint8_t* rgba, int w, int h);

// The frame pixels, inside `limit`, that an upright draw (as visibleRect
// takes it) leaves fully opaque whatever lay under them: those inside the
// quad whose bilinear sample reads only texels of `box`, a fully opaque part
// of the w x h picture, their centres a quarter of a pixel clear of every
// edge. Empty (w or h 0) when there are none.
PixelRect opaqueRect(const TexelBox& box, int w, int h, float u0, float v0, float u1, float v1, float x0, float y0,
                     float x1, float y1, const PixelRect& limit);

// What of `r` is left to see under `cover`, when that is a rectangle:
// `cover` reaching across the whole of r's width from above or below, or of
// its height from either side, cuts it; else r stays whole.
PixelRect uncovered(const PixelRect& r, const PixelRect& cover);

}  // namespace pel::sdl
