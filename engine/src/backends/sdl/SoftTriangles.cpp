#include "SoftTriangles.h"

#include "SoftPixel.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace pel::sdl {

namespace {

// Corners are kept at twice the pixel scale, so that a pixel's centre
// (x + 1/2) is a whole number.
struct Point2 {
    int64_t x, y;
};

// Twice the signed area of a, b, c (positive when c lies clockwise of ab, y down).
inline int64_t edge(const Point2& a, const Point2& b, int64_t cx, int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// The fill rule: pixels whose centre lies exactly on an edge belong to the
// triangle when the edge is a top or a left one.
bool topOrLeft(const Point2& a, const Point2& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

inline int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// A texel coordinate across a row: floor(n / area), stepped exactly.
struct Stepper {
    int64_t q = 0, r = 0, stepQ = 0, stepR = 0, area = 1;
    void start(int64_t n, int64_t step, int64_t a) {
        area = a;
        q = floorDiv(n, a);
        r = n - q * a;
        stepQ = floorDiv(step, a);
        stepR = step - stepQ * a;
    }
    void next() {
        q += stepQ;
        r += stepR;
        if (r >= area) {
            r -= area;
            ++q;
        }
    }
};

inline int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }  // b > 0

// Narrows [ka, kb] to the steps k where lo <= start + k * step <= hi.
void stepsWithin(int64_t start, int64_t step, int64_t lo, int64_t hi, int64_t& ka, int64_t& kb) {
    if (step == 0) {
        if (start < lo || start > hi) kb = ka - 1;
        return;
    }
    if (step < 0) {  // lo <= start + k * step  <=>  -hi <= -start + k * -step <= -lo
        stepsWithin(-start, -step, -hi, -lo, ka, kb);
        return;
    }
    ka = std::max(ka, ceilDiv(lo - start, step));
    kb = std::min(kb, floorDiv(hi - start, step));
}

// One pixel of the span: the texel `t` (R, G, B, A from the lowest byte up)
// blended onto *out with the modulation, as SDL's triangles do it.
template <TriangleBlend kBlend, bool kTint, bool kFade>
inline void shade(uint32_t* out, uint32_t t, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
    uint32_t sr = t & 255, sg = (t >> 8) & 255, sb = (t >> 16) & 255, sa = t >> 24;
    if (kFade) sa = div255(sa * ma);
    if (kBlend != TriangleBlend::None) {
        if (sa == 0) return;  // leaves the pixel as it is
    }
    if (kTint) {
        sr = div255(sr * mr);
        sg = div255(sg * mg);
        sb = div255(sb * mb);
    }
    if (kBlend == TriangleBlend::None) {
        *out = sa << 24 | sr << 16 | sg << 8 | sb;
        return;
    }
    if (kBlend == TriangleBlend::Blend && sa == 255) {
        *out = 0xff000000u | sr << 16 | sg << 8 | sb;
        return;
    }
    if (sa < 255) {
        sr = div255(sr * sa);
        sg = div255(sg * sa);
        sb = div255(sb * sa);
    }
    *out = layPremultiplied(sr, sg, sb, sa, *out, kBlend != TriangleBlend::Blend);
}

inline uint32_t texelAt(const uint8_t* rgba, int64_t texW, int64_t tu, int64_t tv) {
    const uint8_t* s = rgba + (tv * texW + tu) * 4;
    return uint32_t(s[0]) | uint32_t(s[1]) << 8 | uint32_t(s[2]) << 16 | uint32_t(s[3]) << 24;
}

// One row's run of `n` pixels from `out`, its texel coordinates stepped by
// su and sv. `inside`: every texel of the run lies in the picture (the run's
// ends do, and the coordinates move one way along it), so none is clamped.
template <TriangleBlend kBlend, bool kTint, bool kFade>
void shadeRun(uint32_t* out, int64_t n, Stepper su, Stepper sv, bool inside, const TrianglePicture& picture,
              const uint32_t m[4]) {
    const int64_t texW = picture.width, texH = picture.height;
    const uint8_t* rgba = picture.rgba;
    if (inside) {
        for (int64_t x = 0; x < n; ++x, ++out, su.next(), sv.next())
            shade<kBlend, kTint, kFade>(out, texelAt(rgba, texW, su.q, sv.q), m[0], m[1], m[2], m[3]);
        return;
    }
    for (int64_t x = 0; x < n; ++x, ++out, su.next(), sv.next()) {
        const int64_t tu = std::clamp<int64_t>(su.q, 0, texW - 1), tv = std::clamp<int64_t>(sv.q, 0, texH - 1);
        shade<kBlend, kTint, kFade>(out, texelAt(rgba, texW, tu, tv), m[0], m[1], m[2], m[3]);
    }
}

using RunFn = void (*)(uint32_t*, int64_t, Stepper, Stepper, bool, const TrianglePicture&, const uint32_t*);

template <TriangleBlend kBlend>
RunFn runFor(bool tint, bool fade) {
    if (tint) return fade ? &shadeRun<kBlend, true, true> : &shadeRun<kBlend, true, false>;
    return fade ? &shadeRun<kBlend, false, true> : &shadeRun<kBlend, false, false>;
}

}  // namespace

void drawTexturedTriangle(SDL_Surface* frame, const int clip[4], const TrianglePicture& picture,
                          const TriangleCorner corners[3], const uint8_t modulate[4], TriangleBlend blend) {
    if (!frame || !picture.rgba || picture.width <= 0 || picture.height <= 0) return;
    Point2 p[3];
    int64_t u[3], v[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = {int64_t(corners[i].x) * 2, int64_t(corners[i].y) * 2};
        u[i] = corners[i].u;
        v[i] = corners[i].v;
    }
    int64_t area = edge(p[0], p[1], p[2].x, p[2].y);
    if (area == 0) return;
    // A texel coordinate reaching the far side of the part is its last texel.
    auto pullIn = [](int64_t* c) {
        const int64_t lo = std::min({c[0], c[1], c[2]}), hi = std::max({c[0], c[1], c[2]});
        if (hi > lo)
            for (int i = 0; i < 3; ++i)
                if (c[i] == hi) --c[i];
    };
    pullIn(u);
    pullIn(v);

    // The corners' bounding box, cut to the frame and the clip.
    const int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    const int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    int64_t x0 = minX / 2, x1 = x0 + (maxX - minX) / 2, y0 = minY / 2, y1 = y0 + (maxY - minY) / 2;
    x0 = std::max({x0, int64_t(0), int64_t(clip[0])});
    y0 = std::max({y0, int64_t(0), int64_t(clip[1])});
    x1 = std::min({x1, int64_t(frame->w), int64_t(clip[0]) + clip[2]});
    y1 = std::min({y1, int64_t(frame->h), int64_t(clip[1]) + clip[3]});
    if (x0 >= x1 || y0 >= y1) return;

    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;
    area *= sign;
    // Edge k is the one facing corner k: its value is corner k's weight.
    const int a[3] = {1, 2, 0}, b[3] = {2, 0, 1};
    int64_t dx[3], dy[3], row[3], bias[3];
    for (int k = 0; k < 3; ++k) {
        const Point2 &pa = p[a[k]], &pb = p[b[k]];
        dx[k] = sign * (pa.y - pb.y) * 2;
        dy[k] = sign * (pb.x - pa.x) * 2;
        row[k] = sign * edge(pa, pb, x0 * 2 + 1, y0 * 2 + 1);
        bias[k] = topOrLeft(pa, pb, clockwise) ? 0 : -1;
    }
    // Texel = (w0 * t0 + w1 * t1 + w2 * t2) / area, with w2 = area - w0 - w1.
    const int64_t au = u[0] - u[2], bu = u[1] - u[2], cu = u[2] * area;
    const int64_t av = v[0] - v[2], bv = v[1] - v[2], cv = v[2] * area;
    const int64_t stepU = dx[0] * au + dx[1] * bu, stepV = dx[0] * av + dx[1] * bv;

    const uint32_t m[4] = {modulate[0], modulate[1], modulate[2], modulate[3]};
    const bool tint = (m[0] & m[1] & m[2]) != 255, fade = m[3] != 255;
    RunFn run = blend == TriangleBlend::None  ? runFor<TriangleBlend::None>(tint, fade)
                : blend == TriangleBlend::Add ? runFor<TriangleBlend::Add>(tint, fade)
                                              : runFor<TriangleBlend::Blend>(tint, fade);
    const int64_t texW = picture.width, texH = picture.height;
    const bool skipClear = blend != TriangleBlend::None && picture.clearX0 < picture.clearX1 &&
                           picture.clearY0 < picture.clearY1;
    const int64_t width = x1 - x0;
    for (int64_t y = y0; y < y1; ++y, row[0] += dy[0], row[1] += dy[1], row[2] += dy[2]) {
        // The run of pixel centres inside all three edges.
        int64_t lo = 0, hi = width;
        for (int k = 0; k < 3 && lo < hi; ++k) {
            const int64_t at0 = row[k] + bias[k];  // inside where at0 + x * dx >= 0
            if (dx[k] == 0) {
                if (at0 < 0) hi = lo;
            } else if (dx[k] > 0) {
                lo = std::max(lo, -floorDiv(at0, dx[k]));
            } else {
                hi = std::min(hi, floorDiv(at0, -dx[k]) + 1);
            }
        }
        if (lo >= hi) continue;
        const int64_t w0 = row[0] + lo * dx[0], w1 = row[1] + lo * dx[1];
        const int64_t nu = w0 * au + w1 * bu + cu, nv = w0 * av + w1 * bv + cv;
        uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch) + x0 + lo;
        // Pixels k0 .. k1 - 1 of the run.
        auto segment = [&](int64_t k0, int64_t k1) {
            if (k0 >= k1) return;
            const int64_t n0u = nu + k0 * stepU, n0v = nv + k0 * stepV;
            Stepper su, sv;
            su.start(n0u, stepU, area);
            sv.start(n0v, stepV, area);
            // The last pixel's texel: the coordinates are linear along the
            // run, so it stays inside the picture when both of its ends do.
            const int64_t last = k1 - 1 - k0;
            const int64_t lastU = floorDiv(n0u + last * stepU, area), lastV = floorDiv(n0v + last * stepV, area);
            const bool inside = su.q >= 0 && su.q < texW && sv.q >= 0 && sv.q < texH && lastU >= 0 &&
                                lastU < texW && lastV >= 0 && lastV < texH;
            run(out + k0, k1 - k0, su, sv, inside, picture, m);
        };
        const int64_t n = hi - lo;
        if (!skipClear) {
            segment(0, n);
            continue;
        }
        // The pixels whose texel lies in the clear part leave the frame as it is.
        int64_t ka = 0, kb = n - 1;
        stepsWithin(nu, stepU, int64_t(picture.clearX0) * area, int64_t(picture.clearX1) * area - 1, ka, kb);
        stepsWithin(nv, stepV, int64_t(picture.clearY0) * area, int64_t(picture.clearY1) * area - 1, ka, kb);
        if (ka > kb) {
            segment(0, n);
        } else {
            segment(0, ka);
            segment(kb + 1, n);
        }
    }
}

void findClearRect(const uint8_t* rgba, int width, int height, int rect[4]) {
    rect[0] = rect[1] = rect[2] = rect[3] = 0;
    if (!rgba || width <= 0 || height <= 0) return;
    // Row by row, the run of clear texels above each column ends a
    // histogram; the largest rectangle under it is found with a stack of
    // rising columns.
    std::vector<int> run(size_t(width) + 1, 0), stack;
    stack.reserve(size_t(width) + 1);
    long best = 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* px = rgba + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x) run[size_t(x)] = px[x * 4 + 3] == 0 ? run[size_t(x)] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= width; ++x) {
            const int hx = run[size_t(x)];  // run[width] stays 0 and empties the stack
            while (!stack.empty() && run[size_t(stack.back())] >= hx) {
                const int h = run[size_t(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (long(h) * (x - left) > best) {
                    best = long(h) * (x - left);
                    rect[0] = left;
                    rect[1] = y + 1 - h;
                    rect[2] = x;
                    rect[3] = y + 1;
                }
            }
            stack.push_back(x);
        }
    }
}

}  // namespace pel::sdl
