#include "SoftBlit.h"

#include "RowBands.h"
#include "SoftPixel.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#define PEL_BLIT_SSE2 1
#endif

namespace pel::sdl {

namespace {

// SDL's per-pixel alpha blitter for same-format 32-bit pictures (its MMX
// one on x86): each channel c of the picture is weighed by its alpha a and
// the frame's by 255 - a, each product shifted down by 8 on its own; the
// alpha channel is weighed by 255. A fully transparent pixel leaves the
// frame's, a fully opaque one replaces it.
inline uint32_t blendPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t k = 255 - a;
    const uint32_t b = ((s & 255) * a >> 8) + ((d & 255) * k >> 8);
    const uint32_t g = (((s >> 8) & 255) * a >> 8) + (((d >> 8) & 255) * k >> 8);
    const uint32_t r = (((s >> 16) & 255) * a >> 8) + (((d >> 16) & 255) * k >> 8);
    const uint32_t al = (a * 255 >> 8) + ((d >> 24) * k >> 8);
    return al << 24 | r << 16 | g << 8 | b;
}

// SDL's generic blitters (those it picks once a colour or alpha mod is set,
// and for additive blending): the mods multiply the picture's channels
// (rounded down), blending and adding take the colour premultiplied by the
// alpha, blending keeps 255 - alpha of the frame (rounded down), adding
// saturates and keeps the frame's alpha.
inline uint32_t modulatedPixel(uint32_t s, uint32_t d, const uint32_t m[4], BlitBlend blend) {
    uint32_t sr = div255(((s >> 16) & 255) * m[0]), sg = div255(((s >> 8) & 255) * m[1]);
    uint32_t sb = div255((s & 255) * m[2]), sa = div255((s >> 24) * m[3]);
    if (blend == BlitBlend::None) return sa << 24 | sr << 16 | sg << 8 | sb;
    sr = div255(sr * sa);
    sg = div255(sg * sa);
    sb = div255(sb * sa);
    return layPremultiplied(sr, sg, sb, sa, d, blend != BlitBlend::Blend);
}

#if PEL_BLIT_SSE2

// Lanes of two pixels widened to 16 bits: b g r a b g r a.
inline __m128i alphaLanes() { return _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0); }

// Each pixel's alpha (the top lane of its four) copied to all four lanes.
inline __m128i spreadAlpha(__m128i px16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// floor(v / 255) for every 16-bit lane.
inline __m128i div255x8(__m128i v) { return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(short(0x8081))), 7); }

inline __m128i blendHalf(__m128i s16, __m128i d16) {
    const __m128i a = spreadAlpha(s16);
    const __m128i k = _mm_xor_si128(a, _mm_set1_epi16(255));
    const __m128i w = _mm_or_si128(a, alphaLanes());
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, w), 8), _mm_srli_epi16(_mm_mullo_epi16(d16, k), 8));
}

// Four pixels through blendPixel.
inline __m128i blend4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i amask = _mm_set1_epi32(int(0xff000000u));
    const __m128i sa = _mm_and_si128(s, amask);
    const __m128i clear = _mm_cmpeq_epi32(sa, zero), solid = _mm_cmpeq_epi32(sa, amask);
    const __m128i lo = blendHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = blendHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    __m128i out = _mm_packus_epi16(lo, hi);
    out = _mm_or_si128(_mm_andnot_si128(solid, out), _mm_and_si128(solid, s));
    return _mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, d));
}

inline __m128i modulatedHalf(__m128i s16, __m128i d16, __m128i m16, BlitBlend blend) {
    s16 = div255x8(_mm_mullo_epi16(s16, m16));
    if (blend == BlitBlend::None) return s16;
    const __m128i a = spreadAlpha(s16);
    s16 = div255x8(_mm_mullo_epi16(s16, _mm_or_si128(a, alphaLanes())));
    if (blend == BlitBlend::Blend) {
        const __m128i k = _mm_xor_si128(a, _mm_set1_epi16(255));
        return _mm_add_epi16(s16, div255x8(_mm_mullo_epi16(d16, k)));
    }
    // Added: the frame's alpha stays; the pack saturates the colours.
    const __m128i keepAlpha = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    return _mm_or_si128(_mm_andnot_si128(keepAlpha, _mm_add_epi16(s16, d16)), _mm_and_si128(keepAlpha, d16));
}

inline __m128i modulated4(__m128i s, __m128i d, __m128i m16, BlitBlend blend) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = modulatedHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), m16, blend);
    const __m128i hi = modulatedHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), m16, blend);
    return _mm_packus_epi16(lo, hi);
}

// The mask of the four pixels' alpha bytes that are 0 (bit 4i+3 each) and
// of those that are 255.
inline int alphaZeroBits(__m128i s) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(s, _mm_setzero_si128())) & 0x8888;
}
inline int alphaFullBits(__m128i s) { return _mm_movemask_epi8(_mm_cmpeq_epi8(s, _mm_set1_epi8(-1))) & 0x8888; }

#endif

void blendRow(uint32_t* d, const uint32_t* s, int n) {
    int x = 0;
#if PEL_BLIT_SSE2
    for (; x + 4 <= n; x += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        const int zero = alphaZeroBits(sv);
        if (zero == 0x8888) continue;
        if (alphaFullBits(sv) == 0x8888) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
            continue;
        }
        __m128i* dp = reinterpret_cast<__m128i*>(d + x);
        _mm_storeu_si128(dp, blend4(sv, _mm_loadu_si128(dp)));
    }
#endif
    for (; x < n; ++x) d[x] = blendPixel(s[x], d[x]);
}

void modulatedRow(uint32_t* d, const uint32_t* s, int n, const uint32_t m[4], BlitBlend blend) {
    int x = 0;
#if PEL_BLIT_SSE2
    const __m128i m16 = _mm_set_epi16(short(m[3]), short(m[0]), short(m[1]), short(m[2]), short(m[3]), short(m[0]),
                                      short(m[1]), short(m[2]));
    for (; x + 4 <= n; x += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        if (blend != BlitBlend::None && alphaZeroBits(sv) == 0x8888) continue;
        __m128i* dp = reinterpret_cast<__m128i*>(d + x);
        _mm_storeu_si128(dp, modulated4(sv, _mm_loadu_si128(dp), m16, blend));
    }
#endif
    for (; x < n; ++x) d[x] = modulatedPixel(s[x], d[x], m, blend);
}

}  // namespace

namespace {
// Shorter stretches of fully transparent or fully opaque pixels than these
// stay in the run around them (blended: a group of pixels all clear or all
// opaque costs little there).
constexpr int kGap = 16, kSolid = 16;
}  // namespace

BlitRows opaqueRows(int width, int height) {
    BlitRows rows;
    if (width <= 0 || height <= 0) {
        rows.rowStart.assign(size_t(std::max(0, height)) + 1, 0);
        return rows;
    }
    rows.rowStart.resize(size_t(height) + 1);
    for (int y = 0; y <= height; ++y) rows.rowStart[size_t(y)] = uint32_t(y);
    rows.spans.assign(size_t(height), BlitSpan{0, width, width >= kSolid});
    return rows;
}

BlitRows measureRows(const BlitPicture& picture) {
    BlitRows rows;
    rows.rowStart.reserve(size_t(std::max(0, picture.height)) + 1);
    measureRowsInto(rows, picture, 0, picture.height);
    rows.rowStart.push_back(uint32_t(rows.spans.size()));
    return rows;
}

void measureRowsInto(BlitRows& rows, const BlitPicture& picture, int firstRow, int endRow) {
    // A row of more runs than this is one run (noise costs less blended
    // than cut up).
    constexpr size_t kRunsPerRow = 32;
    for (int y = firstRow; y < endRow; ++y) {
        rows.rowStart.push_back(uint32_t(rows.spans.size()));
        const size_t first = rows.spans.size();
        const uint32_t* p = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(picture.pixels) +
                                                              size_t(y) * size_t(picture.pitch));
        auto add = [&rows, first](int from, int to, bool solid) {
            if (rows.spans.size() > first && rows.spans.back().end == from && !solid && !rows.spans.back().solid) {
                rows.spans.back().end = to;
            } else {
                rows.spans.push_back({from, to, solid});
            }
        };
        auto kind = [](uint32_t px) { return (px >> 24) == 0 ? 0 : (px >> 24) == 255 ? 2 : 1; };
        for (int x = 0; x < picture.width;) {
            const int k = kind(p[x]);
            int e = x + 1;
#if PEL_BLIT_SSE2
            // Four pixels at a time while all four are of the run's kind.
            {
                const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u)), zero = _mm_setzero_si128();
                for (; e + 4 <= picture.width; e += 4) {
                    const __m128i a =
                        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + e)), alphaMask);
                    const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(a, zero));
                    const int solid = _mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaMask));
                    const bool same = k == 0 ? clear == 0xffff : k == 2 ? solid == 0xffff : (clear | solid) == 0;
                    if (!same) break;
                }
            }
#endif
            while (e < picture.width && kind(p[e]) == k) ++e;
            if (k == 0) {
                if (x > 0 && e < picture.width && e - x < kGap) add(x, e, false);
            } else {
                add(x, e, k == 2 && e - x >= kSolid);
            }
            x = e;
        }
        if (rows.spans.size() - first > kRunsPerRow) {
            const BlitSpan whole{rows.spans[first].first, rows.spans.back().end, false};
            rows.spans.resize(first);
            rows.spans.push_back(whole);
        }
    }
}

void blitPicture(SDL_Surface* frame, const int clip[4], const BlitPicture& picture, const BlitRows* rows, int x, int y,
                 const uint8_t modulate[4], BlitBlend blend) {
    if (!frame || !picture.pixels || picture.width <= 0 || picture.height <= 0) return;
    // The frame's pixels the picture covers, cut to the frame and the clip
    // (as SDL cuts a blit to the surface's clip rectangle).
    const long x0 = std::max({long(x), long(clip[0]), 0L}), y0 = std::max({long(y), long(clip[1]), 0L});
    const long x1 = std::min({long(x) + picture.width, long(clip[0]) + clip[2], long(frame->w)});
    const long y1 = std::min({long(y) + picture.height, long(clip[1]) + clip[3], long(frame->h)});
    if (x0 >= x1 || y0 >= y1) return;
    const bool plain = (modulate[0] & modulate[1] & modulate[2] & modulate[3]) == 255;
    const uint32_t m[4] = {modulate[0], modulate[1], modulate[2], modulate[3]};
    // Pixels [from, to) of a picture row onto the frame row under them.
    auto run = [&](uint32_t* dst, const uint32_t* src, long from, long to, bool solid) {
        uint32_t* d = dst + x + from;
        const uint32_t* s = src + from;
        const int n = int(to - from);
        if (plain && (blend == BlitBlend::None || (blend == BlitBlend::Blend && solid))) {
            std::memcpy(d, s, size_t(n) * 4);
        } else if (blend == BlitBlend::Blend && plain) {
            blendRow(d, s, n);
        } else {
            modulatedRow(d, s, n, m, blend);
        }
    };
    const bool byRuns = rows && blend != BlitBlend::None && rows->rowStart.size() == size_t(picture.height) + 1;
    for (long fy = y0; fy < y1; ++fy) {
        const long py = fy - y;
        const uint32_t* src = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(picture.pixels) +
                                                                size_t(py) * size_t(picture.pitch));
        uint32_t* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) + size_t(fy) * size_t(frame->pitch));
        const long from = x0 - x, to = x1 - x;  // in picture pixels
        if (!byRuns) {
            run(dst, src, from, to, false);
            continue;
        }
        for (uint32_t i = rows->rowStart[size_t(py)]; i < rows->rowStart[size_t(py) + 1]; ++i) {
            const BlitSpan& span = rows->spans[i];
            const long f = std::max(from, long(span.first)), e = std::min(to, long(span.end));
            if (f < e) run(dst, src, f, e, span.solid);
        }
    }
}

namespace {

// Where each of n destination pixels samples a source of `count` pixels
// along one axis, as SDL's bilinear stretch places them: 16.16 fixed point
// from the first pixel's centre, 7 bits of fraction; the pixels before the
// first source centre take the first pixel, those past the last but one
// the last.
struct Axis {
    std::vector<int> index;
    std::vector<int> frac;  // 0..128, the weight of index + 1
    std::vector<uint32_t> weights;  // 128 - frac and frac, as two 16-bit halves
};

Axis sampleAxis(int count, int n) {
    Axis a;
    a.index.resize(size_t(n));
    a.frac.resize(size_t(n));
    a.weights.resize(size_t(n));
    const int step = int((uint32_t(count) << 16) / uint32_t(n));
    int64_t at = int64_t((int64_t(step) * 32768 + 0x8000) >> 16) - 32768;
    for (int i = 0; i < n; ++i, at += step) {
        if (at < 0) {
            a.index[size_t(i)] = 0;
            a.frac[size_t(i)] = 0;
        } else if (int(uint32_t(at) >> 16) > count - 2) {
            a.index[size_t(i)] = count - 2;
            a.frac[size_t(i)] = 128;
        } else {
            a.index[size_t(i)] = int(uint32_t(at) >> 16);
            a.frac[size_t(i)] = int(uint32_t(at >> 9) & 127);
        }
        a.weights[size_t(i)] = uint32_t(128 - a.frac[size_t(i)]) | uint32_t(a.frac[size_t(i)]) << 16;
    }
    return a;
}

}  // namespace

bool stretchPicture(const BlitPicture& from, const int part[4], uint32_t* to, int toPitch, int w, int h,
                    RowBands* bands, int firstRow, int endRow) {
#if !defined(PEL_BLIT_SSE2) && !defined(__ARM_NEON)
    // SDL's plain C stretch rounds otherwise than its SIMD ones matched here.
    (void)from, (void)part, (void)to, (void)toPitch, (void)w, (void)h, (void)bands, (void)firstRow, (void)endRow;
    return false;
#else
    const int sw = part[2], sh = part[3];
    if (endRow < 0) endRow = h;
    if (!from.pixels || sw < 2 || sh < 2 || w <= 0 || h <= 0 || part[0] < 0 || part[1] < 0 ||
        part[0] + sw > from.width || part[1] + sh > from.height || firstRow < 0 || firstRow > endRow || endRow > h)
        return false;
    const Axis across = sampleAxis(sw, w), down = sampleAxis(sh, h);
    // Each source column of the part interpolated between the two rows a
    // destination row samples: 4 channels of 16 bits (weights sum to 128),
    // one such row for each band.
    const int bandCount = bands ? bands->bands() : 1;
    const size_t mixedSize = size_t(sw) * 4 + 8;
    std::vector<uint16_t> mixedRows(mixedSize * size_t(bandCount));
    const uint8_t* base = reinterpret_cast<const uint8_t*>(from.pixels) + size_t(part[1]) * size_t(from.pitch) +
                          size_t(part[0]) * 4;
    auto stretchRows = [&](int band, int firstRow, int endRow) {
    uint16_t* mixed = mixedRows.data() + mixedSize * size_t(band);
    for (int y = firstRow; y < endRow; ++y) {
        const int fy = down.frac[size_t(y)];
        // A weight of 128 on the row below is the row below itself.
        const int row = fy == 128 ? down.index[size_t(y)] + 1 : down.index[size_t(y)];
        const int lower = fy == 128 ? 0 : fy;
        const uint8_t* r0 = base + size_t(row) * size_t(from.pitch);
        const uint8_t* r1 = lower ? r0 + from.pitch : r0;
        const uint16_t wa = uint16_t(128 - lower), wb = uint16_t(lower);
        int x = 0;
#if defined(PEL_BLIT_SSE2)
        const __m128i zero = _mm_setzero_si128(), va = _mm_set1_epi16(short(wa)), vb = _mm_set1_epi16(short(wb));
        for (; x + 4 <= sw; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + x * 4));
            const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + x * 4));
            const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), va),
                                             _mm_mullo_epi16(_mm_unpacklo_epi8(q, zero), vb));
            const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), va),
                                             _mm_mullo_epi16(_mm_unpackhi_epi8(q, zero), vb));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&mixed[size_t(x) * 4]), lo);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&mixed[size_t(x) * 4 + 8]), hi);
        }
#endif
        for (; x < sw; ++x)
            for (int c = 0; c < 4; ++c)
                mixed[size_t(x) * 4 + size_t(c)] = uint16_t(r0[x * 4 + c] * wa + r1[x * 4 + c] * wb);
        uint32_t* out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(to) + size_t(y) * size_t(toPitch));
        int i = 0;
#if defined(PEL_BLIT_SSE2)
        const uint16_t* mix = mixed;
        const int* index = across.index.data();
        const uint32_t* weights = across.weights.data();
        auto one = [mix, index, weights](int k) {
            const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mix + size_t(index[k]) * 4));
            const __m128i pairs = _mm_unpacklo_epi16(m, _mm_srli_si128(m, 8));
            return _mm_srli_epi32(_mm_madd_epi16(pairs, _mm_set1_epi32(int(weights[k]))), 14);
        };
        for (; i + 4 <= w; i += 4) {
            const __m128i a = _mm_packs_epi32(one(i), one(i + 1)), b = _mm_packs_epi32(one(i + 2), one(i + 3));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(a, b));
        }
#endif
        for (; i < w; ++i) {
            const uint32_t fx = uint32_t(across.frac[size_t(i)]);
            const uint16_t* m = &mixed[size_t(across.index[size_t(i)]) * 4];
            uint32_t px = 0;
            for (int c = 0; c < 4; ++c) px |= std::min(255u, (m[c] * (128 - fx) + m[4 + c] * fx) >> 14) << (8 * c);
            out[i] = px;
        }
    }
    };
    if (bands)
        bands->run(endRow - firstRow, [&](int band, int first, int end) { stretchRows(band, firstRow + first, firstRow + end); });
    else
        stretchRows(0, firstRow, endRow);
    return true;
#endif
}

}  // namespace pel::sdl
