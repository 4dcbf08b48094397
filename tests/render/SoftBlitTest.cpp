// The software renderer's own 1:1 blits of upright pictures give the very
// pixels of SDL_BlitSurface between ARGB8888 surfaces: plain blends, copies,
// blends and copies under colour and alpha mods, additive ones; pictures of
// random pixels (where a channel or a rounding taken wrong shows at once),
// with short and long fully transparent and fully opaque runs (drawn by
// their rows' runs and without), of widths that leave every
// remainder of a group of pixels, placed past every edge of the frame and
// cut by clips; and their bilinear stretch gives SDL_SoftStretchLinear's.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "RowBands.h"
#include "SoftBlit.h"

namespace {

using pel::sdl::BlitBlend;

// How a picture's alphas are drawn.
enum class Alphas { Random, Runs, Blocks, Opaque };

struct Case {
    const char* what;
    int w, h;      // the picture
    int x, y;      // where it lands in the 61 x 47 frame
    int clip[4];   // x, y, w, h; w < 0: none
    uint8_t mod[4];
    BlitBlend blend;
    Alphas alphas;
};

constexpr int kFrameW = 61, kFrameH = 47;

uint32_t pixelFor(std::mt19937& rng, Alphas alphas, int x, int y) {
    uint32_t p = rng();
    switch (alphas) {
    case Alphas::Random:
        break;
    case Alphas::Runs: {
        // Bands of clear, solid and partly covered pixels, of uneven length.
        const int band = ((x + 3 * y) / 5) % 4;
        if (band == 0) p &= 0x00ffffffu;
        if (band == 1) p |= 0xff000000u;
        break;
    }
    case Alphas::Blocks: {
        // Long clear and solid stretches with partly covered pixels between.
        const int block = (x / 19 + y / 3) % 3;
        if (block == 0) p &= 0x00ffffffu;
        if (block == 1) p |= 0xff000000u;
        if (block == 2 && x % 5 == 0) p &= 0x00ffffffu;
        break;
    }
    case Alphas::Opaque:
        p |= 0xff000000u;
        break;
    }
    return p;
}

SDL_Surface* surface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

uint32_t& at(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

TEST(SoftBlitTest, BlitsGiveSdlsPixels) {
    const Case cases[] = {
        {"blend", 37, 23, 9, 11, {0, 0, -1, 0}, {255, 255, 255, 255}, BlitBlend::Blend, Alphas::Random},
        {"blend runs", 45, 30, 3, 7, {0, 0, -1, 0}, {255, 255, 255, 255}, BlitBlend::Blend, Alphas::Runs},
        {"blend, one pixel wide", 1, 9, 30, 4, {0, 0, -1, 0}, {255, 255, 255, 255}, BlitBlend::Blend, Alphas::Random},
        {"blend, three wide", 3, 9, 30, 4, {0, 0, -1, 0}, {255, 255, 255, 255}, BlitBlend::Blend, Alphas::Runs},
        {"blend past the top-left", 40, 30, -13, -9, {0, 0, -1, 0}, {255, 255, 255, 255}, BlitBlend::Blend,
         Alphas::Random},
        {"blend past the bottom-right", 40, 30, 40, 31, {0, 0, -1, 0}, {255, 255, 255, 255}, BlitBlend::Blend,
         Alphas::Runs},
        {"blend bigger than the frame", 80, 60, -7, -5, {0, 0, -1, 0}, {255, 255, 255, 255}, BlitBlend::Blend,
         Alphas::Runs},
        {"blend cut by a clip", 37, 23, 5, 6, {11, 9, 17, 13}, {255, 255, 255, 255}, BlitBlend::Blend, Alphas::Random},
        {"blend outside the clip", 10, 10, 0, 0, {30, 30, 10, 10}, {255, 255, 255, 255}, BlitBlend::Blend,
         Alphas::Random},
        {"blend blocks", 75, 40, -6, 3, {0, 0, -1, 0}, {255, 255, 255, 255}, BlitBlend::Blend, Alphas::Blocks},
        {"blend blocks cut by a clip", 75, 40, -9, 2, {13, 5, 31, 30}, {255, 255, 255, 255}, BlitBlend::Blend,
         Alphas::Blocks},
        {"faded blocks", 70, 30, 0, 10, {0, 0, -1, 0}, {255, 255, 255, 100}, BlitBlend::Blend, Alphas::Blocks},
        {"added blocks", 66, 30, -2, 10, {0, 0, -1, 0}, {255, 255, 255, 255}, BlitBlend::Add, Alphas::Blocks},
        {"copy", 33, 21, 14, 12, {0, 0, -1, 0}, {255, 255, 255, 255}, BlitBlend::None, Alphas::Opaque},
        {"copy cut by a clip", 33, 21, 14, 12, {20, 3, 30, 20}, {255, 255, 255, 255}, BlitBlend::None, Alphas::Opaque},
        {"copy of clear pixels", 19, 13, 4, 8, {0, 0, -1, 0}, {255, 255, 255, 255}, BlitBlend::None, Alphas::Runs},
        {"tinted copy", 33, 21, 14, 12, {0, 0, -1, 0}, {90, 200, 255, 255}, BlitBlend::None, Alphas::Opaque},
        {"faded", 37, 23, 9, 11, {0, 0, -1, 0}, {255, 255, 255, 140}, BlitBlend::Blend, Alphas::Random},
        {"faded runs, cut", 45, 30, -3, 20, {2, 2, 50, 40}, {255, 255, 255, 77}, BlitBlend::Blend, Alphas::Runs},
        {"tinted", 26, 19, 20, 5, {0, 0, -1, 0}, {230, 140, 90, 255}, BlitBlend::Blend, Alphas::Random},
        {"tinted and faded", 27, 18, 21, 6, {0, 0, -1, 0}, {30, 250, 160, 190}, BlitBlend::Blend, Alphas::Runs},
        {"tinted opaque", 26, 19, 20, 5, {0, 0, -1, 0}, {120, 80, 255, 255}, BlitBlend::Blend, Alphas::Opaque},
        {"added", 30, 22, 15, 10, {0, 0, -1, 0}, {255, 255, 255, 255}, BlitBlend::Add, Alphas::Random},
        {"added, tinted and faded", 30, 22, 35, 30, {0, 0, -1, 0}, {120, 80, 255, 200}, BlitBlend::Add, Alphas::Runs},
        {"added, opaque", 31, 23, 5, 5, {8, 8, 40, 30}, {255, 255, 255, 255}, BlitBlend::Add, Alphas::Opaque},
    };
    std::mt19937 rng(20260101);
    for (const Case& c : cases) {
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
            SDL_Surface* pic = surface(c.w, c.h);
            SDL_Surface* ours = surface(kFrameW, kFrameH);
            SDL_Surface* sdls = surface(kFrameW, kFrameH);
            ASSERT_TRUE(pic && ours && sdls);
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) at(pic, x, y) = pixelFor(rng, c.alphas, x, y);
            for (int y = 0; y < kFrameH; ++y)
                for (int x = 0; x < kFrameW; ++x) at(ours, x, y) = at(sdls, x, y) = rng();

            SDL_SetSurfaceBlendMode(pic, c.blend == BlitBlend::None    ? SDL_BLENDMODE_NONE
                                         : c.blend == BlitBlend::Blend ? SDL_BLENDMODE_BLEND
                                                                       : SDL_BLENDMODE_ADD);
            SDL_SetSurfaceColorMod(pic, c.mod[0], c.mod[1], c.mod[2]);
            SDL_SetSurfaceAlphaMod(pic, c.mod[3]);
            int clip[4] = {0, 0, kFrameW, kFrameH};
            if (c.clip[2] >= 0) {
                SDL_Rect r{c.clip[0], c.clip[1], c.clip[2], c.clip[3]};
                SDL_SetClipRect(sdls, &r);
                std::copy(c.clip, c.clip + 4, clip);
            }
            SDL_Rect to{c.x, c.y, c.w, c.h};
            ASSERT_EQ(SDL_BlitSurface(pic, nullptr, sdls, &to), 0);

            const pel::sdl::BlitPicture picture{static_cast<const uint32_t*>(pic->pixels), pic->pitch, c.w, c.h};
            // Odd rounds draw by the rows' runs, as sized copies are drawn.
            const pel::sdl::BlitRows rows = pel::sdl::measureRows(picture);
            pel::sdl::blitPicture(ours, clip, picture, round % 2 ? &rows : nullptr, c.x, c.y, c.mod, c.blend);

            int differing = 0, fx = -1, fy = -1;
            uint32_t want = 0, got = 0;
            for (int y = 0; y < kFrameH; ++y)
                for (int x = 0; x < kFrameW; ++x)
                    if (at(ours, x, y) != at(sdls, x, y) && differing++ == 0)
                        fx = x, fy = y, want = at(sdls, x, y), got = at(ours, x, y);
            EXPECT_EQ(differing, 0) << "first at " << fx << "," << fy << ": SDL " << std::hex << want << ", ours " << got;
            SDL_FreeSurface(pic);
            SDL_FreeSurface(ours);
            SDL_FreeSurface(sdls);
        }
    }
}

// Our bilinear stretch gives the very pixels of SDL_SoftStretchLinear: up
// and down, by whole and uneven factors, from parts of a picture of random
// pixels (where a weight or a shift taken wrong shows at once), to sizes of
// one pixel and to widths that leave every remainder of a group of pixels.
// Parts under 2 pixels across or down are left to SDL.
TEST(SoftBlitTest, StretchesGiveSdlsPixels) {
    struct Case {
        const char* what;
        int pw, ph;     // the picture
        int part[4];    // x, y, w, h
        int w, h;       // stretched to
    };
    const Case cases[] = {
        {"up", 23, 17, {0, 0, 23, 17}, 61, 45},
        {"down", 64, 50, {0, 0, 64, 50}, 21, 13},
        {"twice", 16, 12, {0, 0, 16, 12}, 32, 24},
        {"a little up", 37, 29, {0, 0, 37, 29}, 42, 33},
        {"a part", 40, 30, {7, 5, 19, 13}, 50, 27},
        {"a part down", 40, 30, {11, 3, 25, 24}, 9, 7},
        {"to one pixel", 20, 20, {2, 2, 10, 10}, 1, 1},
        {"to a row and a column", 20, 20, {0, 0, 20, 20}, 33, 1},
        {"two pixels up", 2, 2, {0, 0, 2, 2}, 13, 11},
        {"widths 1 to 7", 9, 9, {1, 1, 7, 7}, 7, 5},
        {"wide and flat", 90, 4, {0, 0, 90, 4}, 211, 9},
    };
    std::mt19937 rng(99);
    for (const Case& c : cases) {
        for (int extra = 0; extra < 4; ++extra) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(extra) + " more across");
            const int w = c.w + extra;
            SDL_Surface* pic = surface(c.pw, c.ph);
            SDL_Surface* sdls = surface(w, c.h);
            ASSERT_TRUE(pic && sdls);
            for (int y = 0; y < c.ph; ++y)
                for (int x = 0; x < c.pw; ++x) at(pic, x, y) = rng();
            SDL_Rect part{c.part[0], c.part[1], c.part[2], c.part[3]};
            ASSERT_EQ(SDL_SoftStretchLinear(pic, &part, sdls, nullptr), 0);
            std::vector<uint32_t> ours(size_t(w) * size_t(c.h), 0);
            ASSERT_TRUE(pel::sdl::stretchPicture({static_cast<const uint32_t*>(pic->pixels), pic->pitch, c.pw, c.ph},
                                                 c.part, ours.data(), w * 4, w, c.h));
            int differing = 0, fx = -1, fy = -1;
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < w; ++x)
                    if (ours[size_t(y) * size_t(w) + size_t(x)] != at(sdls, x, y) && differing++ == 0) fx = x, fy = y;
            EXPECT_EQ(differing, 0) << "first at " << fx << "," << fy;
            SDL_FreeSurface(pic);
            SDL_FreeSurface(sdls);
        }
    }
    const uint32_t one[4] = {1, 2, 3, 4};
    uint32_t out[16];
    const int narrow[4] = {0, 0, 1, 4}, flat[4] = {0, 0, 4, 1};
    EXPECT_FALSE(pel::sdl::stretchPicture({one, 4, 1, 4}, narrow, out, 16, 4, 4));
    EXPECT_FALSE(pel::sdl::stretchPicture({one, 16, 4, 1}, flat, out, 16, 4, 4));
}

// A stretch shared among threads, in pieces of its rows, gives the very
// pixels of the one made on one thread: heights around the count of threads
// and of pieces (and under it, where a thread takes none), odd heights, up
// and down, from a part.
TEST(SoftBlitTest, BandedStretchesGiveTheSamePixels) {
    struct Case {
        int part[4];  // of a 40x30 picture
        int w, h;
    };
    const Case cases[] = {
        {{0, 0, 40, 30}, 37, 1},   {{0, 0, 40, 30}, 37, 2},   {{0, 0, 40, 30}, 37, 3},
        {{0, 0, 40, 30}, 37, 4},   {{0, 0, 40, 30}, 37, 5},   {{0, 0, 40, 30}, 37, 7},
        {{0, 0, 40, 30}, 37, 9},   {{0, 0, 40, 30}, 81, 63},  {{3, 2, 21, 17}, 50, 101},
        {{0, 0, 40, 30}, 13, 11},  {{5, 5, 2, 2}, 6, 13},
    };
    std::mt19937 rng(7);
    std::vector<uint32_t> pic(40 * 30);
    for (uint32_t& p : pic) p = rng();
    const pel::sdl::BlitPicture from{pic.data(), 40 * 4, 40, 30};
    for (int workers : {1, 2, 3, 4}) {
        pel::sdl::RowBands bands(workers);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(workers) + " workers, to " + std::to_string(c.w) + "x" + std::to_string(c.h));
            std::vector<uint32_t> one(size_t(c.w) * size_t(c.h), 0), shared(one.size(), 1);
            ASSERT_TRUE(pel::sdl::stretchPicture(from, c.part, one.data(), c.w * 4, c.w, c.h));
            ASSERT_TRUE(pel::sdl::stretchPicture(from, c.part, shared.data(), c.w * 4, c.w, c.h, &bands));
            EXPECT_EQ(one, shared);
        }
    }
}

// A stretch made a few rows at a time (a copy made over several frames),
// with the rows shared among threads or not, gives the whole stretch's
// pixels, and writes no row outside the ones asked for; its rows measured
// as they come are the whole picture's.
TEST(SoftBlitTest, StretchesAndRowsMadeInPiecesAreTheWholeOnes) {
    struct Case {
        int part[4];  // of a 40x30 picture
        int w, h;
        int piece;  // rows a call
    };
    const Case cases[] = {
        {{0, 0, 40, 30}, 81, 63, 10}, {{0, 0, 40, 30}, 81, 63, 1}, {{3, 2, 21, 17}, 50, 101, 33},
        {{0, 0, 40, 30}, 13, 11, 11}, {{5, 5, 2, 2}, 6, 13, 4},    {{0, 0, 40, 30}, 37, 2, 5},
    };
    std::mt19937 rng(9);
    std::vector<uint32_t> pic(40 * 30);
    for (uint32_t& p : pic) p = (rng() & 0x00ffffffu) | ((rng() % 3 == 0 ? 0u : rng() % 2 ? 255u : rng() & 255u) << 24);
    const pel::sdl::BlitPicture from{pic.data(), 40 * 4, 40, 30};
    pel::sdl::RowBands bands(3);
    for (bool banded : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(banded ? "banded, " : "") + std::to_string(c.w) + "x" + std::to_string(c.h) +
                         " by " + std::to_string(c.piece));
            std::vector<uint32_t> whole(size_t(c.w) * size_t(c.h), 0), pieces(whole.size(), 7);
            ASSERT_TRUE(pel::sdl::stretchPicture(from, c.part, whole.data(), c.w * 4, c.w, c.h));
            pel::sdl::BlitRows rows;
            for (int first = 0; first < c.h; first += c.piece) {
                const int end = std::min(c.h, first + c.piece);
                ASSERT_TRUE(pel::sdl::stretchPicture(from, c.part, pieces.data(), c.w * 4, c.w, c.h,
                                                     banded ? &bands : nullptr, first, end));
                for (size_t i = size_t(end) * size_t(c.w); i < pieces.size(); ++i)
                    ASSERT_EQ(pieces[i], 7u) << "row " << i / size_t(c.w) << " written early";
                pel::sdl::measureRowsInto(rows, {pieces.data(), c.w * 4, c.w, c.h}, first, end);
            }
            rows.rowStart.push_back(uint32_t(rows.spans.size()));
            EXPECT_EQ(whole, pieces);
            const pel::sdl::BlitRows measured = pel::sdl::measureRows({whole.data(), c.w * 4, c.w, c.h});
            EXPECT_EQ(rows.rowStart, measured.rowStart);
            ASSERT_EQ(rows.spans.size(), measured.spans.size());
            for (size_t i = 0; i < rows.spans.size(); ++i) {
                EXPECT_EQ(rows.spans[i].first, measured.spans[i].first) << i;
                EXPECT_EQ(rows.spans[i].end, measured.spans[i].end) << i;
                EXPECT_EQ(rows.spans[i].solid, measured.spans[i].solid) << i;
            }
        }
    // Rows past the stretch are refused.
    std::vector<uint32_t> out(16);
    const int part[4] = {0, 0, 40, 30};
    EXPECT_FALSE(pel::sdl::stretchPicture(from, part, out.data(), 16, 4, 4, nullptr, 2, 5));
    EXPECT_FALSE(pel::sdl::stretchPicture(from, part, out.data(), 16, 4, 4, nullptr, 3, 2));
}

// A row's runs leave out its clear ends and long clear stretches, keep long
// opaque stretches apart, and keep short ones of either inside the run
// around them.
TEST(SoftBlitTest, RowsAreCutIntoTheRunsWorthDrawing) {
    // One row per case, drawn as c (clear), s (opaque), m (partly covered).
    struct Case {
        std::string row;
        std::vector<pel::sdl::BlitSpan> spans;
    };
    const std::string s16(16, 's'), c16(16, 'c');
    const Case cases[] = {
        {"cccccc", {}},
        {"ccmcmccc", {{2, 5, false}}},
        {"mcccc", {{0, 1, false}}},
        {"msssmm", {{0, 6, false}}},  // short opaque stretch: blended
        {"m" + s16 + "m", {{0, 1, false}, {1, 17, true}, {17, 18, false}}},
        {"cc" + s16, {{2, 18, true}}},
        {"m" + c16 + "m", {{0, 1, false}, {17, 18, false}}},  // long clear stretch: left out
        {"m" + std::string(15, 'c') + "m", {{0, 17, false}}},
        // Runs starting and ending off every group of four pixels.
        {std::string(5, 'm') + std::string(17, 'c') + std::string(19, 's') + "mmm",
         {{0, 5, false}, {22, 41, true}, {41, 44, false}}},
        {"ccc" + std::string(9, 'm') + std::string(15, 'c') + std::string(6, 'm'), {{3, 33, false}}},
        {std::string(7, 's') + "m" + std::string(21, 's'), {{0, 8, false}, {8, 29, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        std::vector<uint32_t> px;
        for (char k : c.row) px.push_back(k == 'c' ? 0x00ffffffu : k == 's' ? 0xff102030u : 0x80102030u);
        const auto rows = pel::sdl::measureRows({px.data(), int(px.size() * 4), int(px.size()), 1});
        ASSERT_EQ(rows.rowStart.size(), 2u);
        ASSERT_EQ(rows.rowStart[1] - rows.rowStart[0], c.spans.size());
        for (size_t i = 0; i < c.spans.size(); ++i) {
            EXPECT_EQ(rows.spans[i].first, c.spans[i].first) << i;
            EXPECT_EQ(rows.spans[i].end, c.spans[i].end) << i;
            EXPECT_EQ(rows.spans[i].solid, c.spans[i].solid) << i;
        }
    }
}

}  // namespace

// A fully opaque picture's rows, given without reading its pixels, are
// those measuring them gives: one run a row, copied once it is long enough.
TEST(SoftBlitTest, OpaquePicturesRowsAreWhatMeasuringThemGives) {
    const int sizes[][2] = {{1, 1}, {15, 2}, {16, 3}, {17, 1}, {61, 4}, {0, 2}, {5, 0}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        std::vector<uint32_t> px(size_t(std::max(1, w * h)), 0xff405060u);
        const auto measured = pel::sdl::measureRows({px.data(), std::max(1, w) * 4, w, h});
        const auto given = pel::sdl::opaqueRows(w, h);
        EXPECT_EQ(given.rowStart, measured.rowStart);
        ASSERT_EQ(given.spans.size(), measured.spans.size());
        for (size_t i = 0; i < given.spans.size(); ++i) {
            EXPECT_EQ(given.spans[i].first, measured.spans[i].first) << i;
            EXPECT_EQ(given.spans[i].end, measured.spans[i].end) << i;
            EXPECT_EQ(given.spans[i].solid, measured.spans[i].solid) << i;
        }
    }
}
