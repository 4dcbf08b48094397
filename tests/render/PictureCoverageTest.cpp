// The rectangles a GL draw of a picture is cut to: every frame pixel whose
// bilinear sample reads a visible texel lies in exactly one of them (none
// drawn twice, none lost), for pictures with holes and margins drawn
// enlarged, shrunk, mirrored, in part and under a clip.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PictureCoverage.h"

namespace {

using pel::sdl::PixelRect;

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    void visible(int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] = 200;
    }
    bool seen(int x, int y) const {
        x = std::max(0, std::min(w - 1, x));  // clamped to the edge, as GL samples
        y = std::max(0, std::min(h - 1, y));
        return rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] != 0;
    }
};

Picture blank(int w, int h) {
    Picture p;
    p.w = w;
    p.h = h;
    p.rgba.assign(size_t(w) * size_t(h) * 4, 0);
    // Colour in the transparent texels too: only alpha counts.
    for (size_t i = 0; i < p.rgba.size(); i += 4) p.rgba[i] = 90;
    return p;
}

// A photo frame: a border with a hole, a badge across its lower part.
Picture frame() {
    Picture p = blank(116, 250);
    p.visible(0, 0, 116, 12);
    p.visible(0, 238, 116, 250);
    p.visible(0, 0, 10, 250);
    p.visible(106, 0, 116, 250);
    p.visible(8, 186, 108, 222);
    return p;
}

// A figure in wide margins, with a stray dot far from it.
Picture figure() {
    Picture p = blank(90, 190);
    p.visible(30, 20, 60, 170);
    p.visible(20, 60, 70, 120);
    p.visible(5, 180, 6, 181);
    return p;
}

struct Case {
    const char* name;
    Picture (*picture)();
    float u0, v0, u1, v1;  // texels drawn
    float x0, y0, x1, y1;  // onto this frame area (rows down)
    PixelRect limit;       // the frame, or the clip in force
};

// Whether the pixel centre (px, py) lies in the quad and its sample reads
// a visible texel.
bool changes(const Picture& p, const Case& c, int px, int py) {
    const double cx = px + 0.5, cy = py + 0.5;
    const double lx = std::min(c.x0, c.x1), hx = std::max(c.x0, c.x1);
    const double ly = std::min(c.y0, c.y1), hy = std::max(c.y0, c.y1);
    if (cx < lx || cx >= hx || cy < ly || cy >= hy) return false;
    const double tx = c.u0 + (cx - c.x0) * (c.u1 - c.u0) / (c.x1 - c.x0);
    const double ty = c.v0 + (cy - c.y0) * (c.v1 - c.v0) / (c.y1 - c.y0);
    const int sx = int(std::floor(tx - 0.5)), sy = int(std::floor(ty - 0.5));
    return p.seen(sx, sy) || p.seen(sx + 1, sy) || p.seen(sx, sy + 1) || p.seen(sx + 1, sy + 1);
}

TEST(PictureCoverage, EveryChangedPixelIsInExactlyOneRectangle) {
    const PixelRect frameArea{0, 0, 400, 600};
    const Case cases[] = {
        {"frame enlarged", frame, 0, 0, 116, 250, 10.3f, 20.7f, 274.9f, 590.2f, frameArea},
        {"frame at its size", frame, 0, 0, 116, 250, 40, 40, 156, 290, frameArea},
        {"frame shrunk", frame, 0, 0, 116, 250, 3.5f, 7.25f, 61.5f, 132.1f, frameArea},
        {"frame mirrored", frame, 0, 0, 116, 250, 300.4f, 560.6f, 40.2f, 10.1f, frameArea},
        {"frame past the edges", frame, 0, 0, 116, 250, -60, -80, 330, 700, frameArea},
        {"frame under a clip", frame, 0, 0, 116, 250, 10, 10, 300, 590, PixelRect{50, 100, 120, 300}},
        {"part of the frame", frame, 30, 100, 116, 240, 0, 0, 390, 580, frameArea},
        {"figure enlarged", figure, 0, 0, 90, 190, 17.6f, 3.3f, 391.1f, 598.8f, frameArea},
        {"figure mirrored across", figure, 0, 0, 90, 190, 380, 5, 20, 595, frameArea},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture p = c.picture();
        const pel::sdl::PictureCoverage cov = pel::sdl::measureCoverage(p.rgba.data(), p.w, p.h);
        std::vector<PixelRect> rects;
        ASSERT_TRUE(pel::sdl::coveredRects(cov, c.u0, c.v0, c.u1, c.v1, c.x0, c.y0, c.x1, c.y1, c.limit, rects));
        std::vector<int> hits(size_t(frameArea.w) * size_t(frameArea.h), 0);
        for (const PixelRect& r : rects) {
            EXPECT_GE(r.x, c.limit.x);
            EXPECT_GE(r.y, c.limit.y);
            EXPECT_LE(r.x + r.w, c.limit.x + c.limit.w);
            EXPECT_LE(r.y + r.h, c.limit.y + c.limit.h);
            for (int y = std::max(0, r.y); y < std::min(frameArea.h, r.y + r.h); ++y)
                for (int x = std::max(0, r.x); x < std::min(frameArea.w, r.x + r.w); ++x) ++hits[size_t(y * frameArea.w + x)];
        }
        int lost = 0, twice = 0;
        for (int y = c.limit.y; y < c.limit.y + c.limit.h; ++y) {
            for (int x = c.limit.x; x < c.limit.x + c.limit.w; ++x) {
                const int n = hits[size_t(y * frameArea.w + x)];
                if (n > 1) ++twice;
                if (n == 0 && changes(p, c, x, y)) ++lost;
            }
        }
        EXPECT_EQ(lost, 0);
        EXPECT_EQ(twice, 0);
    }
}

TEST(PictureCoverage, EmptyPartsAreLeftOut) {
    const Picture p = frame();
    const pel::sdl::PictureCoverage cov = pel::sdl::measureCoverage(p.rgba.data(), p.w, p.h);
    EXPECT_LT(cov.covered, 0.6f);
    std::vector<PixelRect> rects;
    ASSERT_TRUE(pel::sdl::coveredRects(cov, 0, 0, 116, 250, 0, 0, 348, 750, PixelRect{0, 0, 348, 750}, rects));
    long area = 0;
    for (const PixelRect& r : rects) area += long(r.w) * long(r.h);
    EXPECT_LT(area, 348L * 750L * 6 / 10);
    // The hole alone, drawn: nothing to draw.
    ASSERT_TRUE(pel::sdl::coveredRects(cov, 20, 30, 96, 170, 0, 0, 152, 280, PixelRect{0, 0, 400, 600}, rects));
    EXPECT_TRUE(rects.empty());
    // A wholly transparent picture draws nothing anywhere.
    const Picture none = blank(64, 64);
    const pel::sdl::PictureCoverage empty = pel::sdl::measureCoverage(none.rgba.data(), none.w, none.h);
    EXPECT_EQ(empty.covered, 0.0f);
    ASSERT_TRUE(pel::sdl::coveredRects(empty, 0, 0, 64, 64, 0, 0, 300, 300, PixelRect{0, 0, 400, 600}, rects));
    EXPECT_TRUE(rects.empty());
}

// A badge with an empty margin on three sides that touches the picture's
// left edge, where the clamp repeats the edge texel.
Picture badge() {
    Picture p = blank(120, 80);
    p.visible(0, 14, 83, 61);
    return p;
}

// A wholly transparent picture.
Picture empty() { return blank(40, 30); }

TEST(PictureCoverage, OneRectangleHoldsEveryChangedPixel) {
    const PixelRect frameArea{0, 0, 400, 600};
    struct BoxCase {
        Case draw;
        // The most of the quad's area (inside the limit) the rectangle may
        // keep, in hundredths: the margins are left out.
        int keptPercent;
    };
    const BoxCase cases[] = {
        {{"figure enlarged", figure, 0, 0, 90, 190, 17.6f, 3.3f, 391.1f, 598.8f, frameArea}, 75},
        {{"figure at its size", figure, 0, 0, 90, 190, 100, 100, 190, 290, frameArea}, 75},
        {{"figure shrunk", figure, 0, 0, 90, 190, 3.5f, 7.25f, 48.5f, 102.1f, frameArea}, 90},
        {{"figure mirrored across", figure, 0, 0, 90, 190, 380, 595, 20, 5, frameArea}, 75},
        {{"figure past the edges", figure, 0, 0, 90, 190, -200, -300, 500, 900, frameArea}, 100},
        {{"figure under a clip", figure, 0, 0, 90, 190, 10, 10, 300, 590, PixelRect{50, 100, 120, 300}}, 100},
        {{"part of the figure", figure, 25, 50, 90, 150, 0, 0, 390, 580, frameArea}, 85},
        {{"badge enlarged", badge, 0, 0, 120, 80, 12.2f, 30.9f, 371.4f, 270.5f, frameArea}, 50},
        {{"badge mirrored", badge, 0, 0, 120, 80, 371.4f, 30.9f, 12.2f, 270.5f, frameArea}, 50},
        {{"badge drawn from past its edge", badge, -20, 0, 120, 80, 0, 0, 280, 160, frameArea}, 60},
        {{"badge's empty part", badge, 90, 0, 120, 80, 0, 0, 120, 320, frameArea}, 0},
        {{"frame enlarged", frame, 0, 0, 116, 250, 10.3f, 20.7f, 274.9f, 590.2f, frameArea}, 100},
        {{"empty picture", empty, 0, 0, 40, 30, 0, 0, 400, 300, frameArea}, 0},
    };
    for (const BoxCase& bc : cases) {
        const Case& c = bc.draw;
        SCOPED_TRACE(c.name);
        const Picture p = c.picture();
        const pel::sdl::TexelBox box = pel::sdl::visibleBox(p.rgba.data(), p.w, p.h);
        const PixelRect r =
            pel::sdl::visibleRect(box, p.w, p.h, c.u0, c.v0, c.u1, c.v1, c.x0, c.y0, c.x1, c.y1, c.limit);
        const bool none = r.w <= 0 || r.h <= 0;
        if (!none) {
            EXPECT_GE(r.x, c.limit.x);
            EXPECT_GE(r.y, c.limit.y);
            EXPECT_LE(r.x + r.w, c.limit.x + c.limit.w);
            EXPECT_LE(r.y + r.h, c.limit.y + c.limit.h);
        }
        int lost = 0;
        long quad = 0, kept = 0;
        for (int y = c.limit.y; y < c.limit.y + c.limit.h; ++y) {
            for (int x = c.limit.x; x < c.limit.x + c.limit.w; ++x) {
                const double cx = x + 0.5, cy = y + 0.5;
                const bool inQuad = cx >= std::min(c.x0, c.x1) && cx < std::max(c.x0, c.x1) &&
                                    cy >= std::min(c.y0, c.y1) && cy < std::max(c.y0, c.y1);
                const bool in = !none && x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                quad += inQuad;
                kept += inQuad && in;
                if (!in && changes(p, c, x, y)) ++lost;
            }
        }
        EXPECT_EQ(lost, 0);
        EXPECT_LE(kept * 100, quad * bc.keptPercent);
    }
}

TEST(PictureCoverage, TheVisibleBoxIsTheVisibleTexelsBounds) {
    struct BoxCase {
        const char* name;
        Picture (*picture)();
        pel::sdl::TexelBox want;
    };
    const BoxCase cases[] = {
        {"figure and its stray dot", figure, {5, 20, 70, 181}},
        {"badge on the left edge", badge, {0, 14, 83, 61}},
        {"frame to every edge", frame, {0, 0, 116, 250}},
        {"nothing", empty, {0, 0, 0, 0}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture p = c.picture();
        const pel::sdl::TexelBox box = pel::sdl::visibleBox(p.rgba.data(), p.w, p.h);
        EXPECT_EQ(box.x0, c.want.x0);
        EXPECT_EQ(box.y0, c.want.y0);
        EXPECT_EQ(box.x1, c.want.x1);
        EXPECT_EQ(box.y1, c.want.y1);
        EXPECT_EQ(box.empty(), c.want.x1 == 0);
    }
}

// A shelf: a fringe of part-transparent rows on top, opaque rows under it
// from edge to edge, a notch in one row, opaque again below.
Picture shelf() {
    Picture p = blank(100, 120);
    p.visible(0, 0, 100, 120);
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 100; x += 3) p.rgba[(size_t(y) * 100 + size_t(x)) * 4 + 3] = 120;
    p.rgba[(size_t(90) * 100 + 40) * 4 + 3] = 254;
    return p;
}

bool opaqueTexel(const Picture& p, int x, int y) {
    x = std::max(0, std::min(p.w - 1, x));
    y = std::max(0, std::min(p.h - 1, y));
    return p.rgba[(size_t(y) * size_t(p.w) + size_t(x)) * 4 + 3] == 255;
}

TEST(PictureCoverage, OpaqueRectanglesHoldOnlyPixelsThatReadOpaqueTexels) {
    const PixelRect frameArea{0, 0, 400, 600};
    struct OpaqueCase {
        Case draw;
        // The least share of the quad's pixels (inside the limit), in
        // hundredths, that the rectangle must hold.
        int heldPercent;
    };
    const OpaqueCase cases[] = {
        {{"shelf enlarged", shelf, 0, 0, 100, 120, -30.4f, 100.2f, 430.6f, 640.3f, frameArea}, 60},
        {{"shelf at its size", shelf, 0, 0, 100, 120, 20, 30, 120, 150, frameArea}, 60},
        {{"shelf shrunk", shelf, 0, 0, 100, 120, 3.5f, 7.25f, 48.5f, 61.1f, frameArea}, 50},
        {{"shelf upside down", shelf, 0, 0, 100, 120, 10.5f, 590.5f, 390.5f, 20.5f, frameArea}, 60},
        {{"shelf under a clip", shelf, 0, 0, 100, 120, 0, 0, 400, 480, PixelRect{50, 100, 120, 300}}, 80},
        {{"part of the shelf", shelf, 20, 50, 80, 85, 0, 0, 390, 580, frameArea}, 90},
    };
    for (const OpaqueCase& oc : cases) {
        const Case& c = oc.draw;
        SCOPED_TRACE(c.name);
        const Picture p = c.picture();
        const pel::sdl::TexelBox box = pel::sdl::opaqueRows(p.rgba.data(), p.w, p.h);
        ASSERT_FALSE(box.empty());
        const PixelRect r = pel::sdl::opaqueRect(box, p.w, p.h, c.u0, c.v0, c.u1, c.v1, c.x0, c.y0, c.x1, c.y1, c.limit);
        long quad = 0, held = 0;
        int wrong = 0;
        for (int y = c.limit.y; y < c.limit.y + c.limit.h; ++y) {
            for (int x = c.limit.x; x < c.limit.x + c.limit.w; ++x) {
                const double cx = x + 0.5, cy = y + 0.5;
                const bool inQuad = cx >= std::min(c.x0, c.x1) && cx < std::max(c.x0, c.x1) &&
                                    cy >= std::min(c.y0, c.y1) && cy < std::max(c.y0, c.y1);
                quad += inQuad;
                if (!(x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h)) continue;
                ++held;
                const double tx = c.u0 + (cx - c.x0) * (c.u1 - c.u0) / (c.x1 - c.x0);
                const double ty = c.v0 + (cy - c.y0) * (c.v1 - c.v0) / (c.y1 - c.y0);
                const int sx = int(std::floor(tx - 0.5)), sy = int(std::floor(ty - 0.5));
                const bool opaque = opaqueTexel(p, sx, sy) && opaqueTexel(p, sx + 1, sy) &&
                                    opaqueTexel(p, sx, sy + 1) && opaqueTexel(p, sx + 1, sy + 1);
                if (!inQuad || !opaque) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GE(held * 100, quad * oc.heldPercent);
    }
}

TEST(PictureCoverage, OpaqueRowsAreTheLongestRunOfWhollyOpaqueRows) {
    const Picture s = shelf();
    const pel::sdl::TexelBox rows = pel::sdl::opaqueRows(s.rgba.data(), s.w, s.h);
    EXPECT_EQ(rows.x0, 0);
    EXPECT_EQ(rows.x1, 100);
    EXPECT_EQ(rows.y0, 10);
    EXPECT_EQ(rows.y1, 90);
    EXPECT_TRUE(pel::sdl::opaqueRows(figure().rgba.data(), 90, 190).empty());
}

TEST(PictureCoverage, CoversCutWhatTheyReachAcross) {
    struct CutCase {
        const char* name;
        PixelRect r, cover, want;
    };
    const CutCase cases[] = {
        {"across the bottom", {0, 0, 100, 200}, {-10, 50, 130, 400}, {0, 0, 100, 50}},
        {"across the top", {0, 0, 100, 200}, {0, -5, 100, 60}, {0, 55, 100, 145}},
        {"down the left", {10, 10, 100, 100}, {0, 0, 40, 200}, {40, 10, 70, 100}},
        {"down the right", {10, 10, 100, 100}, {70, 10, 50, 100}, {10, 10, 60, 100}},
        {"the whole", {10, 10, 100, 100}, {0, 0, 200, 200}, {110, 10, 100, 0}},
        {"a band through the middle", {0, 0, 100, 200}, {0, 50, 100, 20}, {0, 0, 100, 200}},
        {"short of the width", {0, 0, 100, 200}, {1, 50, 99, 400}, {0, 0, 100, 200}},
        {"beside it", {0, 0, 100, 200}, {0, 300, 100, 50}, {0, 0, 100, 200}},
        {"nothing", {0, 0, 100, 200}, {0, 0, 0, 0}, {0, 0, 100, 200}},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelRect got = pel::sdl::uncovered(c.r, c.cover);
        if (c.want.w == 0 || c.want.h == 0) {
            EXPECT_TRUE(got.w <= 0 || got.h <= 0);
            continue;
        }
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.w, c.want.w);
        EXPECT_EQ(got.h, c.want.h);
    }
}

}  // namespace
