#include "SoftTriangles.h"

#include <SDL.h>

#include <algorithm>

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

inline uint32_t div255(uint32_t v) { return v / 255u; }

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

    const uint32_t mr = modulate[0], mg = modulate[1], mb = modulate[2], ma = modulate[3];
    const bool tint = (mr & mg & mb) != 255, fade = ma != 255;
    const int64_t texW = picture.width, texH = picture.height;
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
        Stepper su, sv;
        su.start(w0 * au + w1 * bu + cu, stepU, area);
        sv.start(w0 * av + w1 * bv + cv, stepV, area);
        uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch) + x0 + lo;
        for (int64_t x = lo; x < hi; ++x, ++out, su.next(), sv.next()) {
            const int64_t tu = std::clamp<int64_t>(su.q, 0, texW - 1), tv = std::clamp<int64_t>(sv.q, 0, texH - 1);
            const uint8_t* s = picture.rgba + (tv * texW + tu) * 4;
            uint32_t sr = s[0], sg = s[1], sb = s[2], sa = s[3];
            if (fade) sa = div255(sa * ma);
            if (sa == 0 && blend != TriangleBlend::None) continue;  // leaves the pixel as it is
            if (tint) {
                sr = div255(sr * mr);
                sg = div255(sg * mg);
                sb = div255(sb * mb);
            }
            if (blend != TriangleBlend::None && sa < 255) {
                sr = div255(sr * sa);
                sg = div255(sg * sa);
                sb = div255(sb * sa);
            }
            const uint32_t d = *out;
            uint32_t dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255, da = d >> 24;
            switch (blend) {
            case TriangleBlend::None:
                dr = sr, dg = sg, db = sb, da = sa;
                break;
            case TriangleBlend::Blend:
                dr = sr + div255((255 - sa) * dr);
                dg = sg + div255((255 - sa) * dg);
                db = sb + div255((255 - sa) * db);
                da = sa + div255((255 - sa) * da);
                break;
            case TriangleBlend::Add:
                dr = std::min(255u, sr + dr);
                dg = std::min(255u, sg + dg);
                db = std::min(255u, sb + db);
                break;
            }
            *out = da << 24 | dr << 16 | dg << 8 | db;
        }
    }
}

}  // namespace pel::sdl
