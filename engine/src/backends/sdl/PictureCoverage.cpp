#include "PictureCoverage.h"

#include <algorithm>
#include <cmath>

namespace pel::sdl {

namespace {

// Rows per band: at least 8, and at most 32 bands a picture.
int bandRows(int h) { return std::max(8, (h + 31) / 32); }

// At most this many runs a band: closer runs are joined first.
constexpr size_t kMaxRuns = 4;

// The runs of set columns of `mask`, gaps narrower than `minGap` joined,
// then the narrowest gaps joined until at most kMaxRuns are left.
std::vector<PictureCoverage::Run> runsOf(const std::vector<uint8_t>& mask, int minGap) {
    std::vector<PictureCoverage::Run> runs;
    const int w = int(mask.size());
    for (int x = 0; x < w;) {
        if (!mask[size_t(x)]) {
            ++x;
            continue;
        }
        int end = x;
        while (end < w && mask[size_t(end)]) ++end;
        if (!runs.empty() && x - runs.back().x1 < minGap) runs.back().x1 = end;
        else runs.push_back({x, end});
        x = end;
    }
    while (runs.size() > kMaxRuns) {
        size_t narrowest = 1;
        for (size_t i = 2; i < runs.size(); ++i)
            if (runs[i].x0 - runs[i - 1].x1 < runs[narrowest].x0 - runs[narrowest - 1].x1) narrowest = i;
        runs[narrowest - 1].x1 = runs[narrowest].x1;
        runs.erase(runs.begin() + long(narrowest));
    }
    return runs;
}

}  // namespace

PictureCoverage measureCoverage(const uint8_t* rgba, int w, int h) {
    PictureCoverage c;
    c.width = w;
    c.height = h;
    if (!rgba || w <= 0 || h <= 0) return c;
    // Which columns of each row hold a visible texel, as one flag a row
    // (any) and the columns themselves for the rows that have one.
    std::vector<uint8_t> rowAny(static_cast<size_t>(h), 0);
    std::vector<std::vector<uint8_t>> rowMask(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uint8_t* p = rgba + size_t(y) * size_t(w) * 4 + 3;
        bool any = false;
        for (int x = 0; x < w; ++x) any |= p[size_t(x) * 4] != 0;
        if (!any) continue;
        rowAny[size_t(y)] = 1;
        std::vector<uint8_t>& m = rowMask[size_t(y)];
        m.resize(size_t(w));
        for (int x = 0; x < w; ++x) m[size_t(x)] = p[size_t(x) * 4] != 0;
    }
    const int rows = bandRows(h);
    const int minGap = std::max(4, w / 32);
    double area = 0;
    std::vector<uint8_t> mask(static_cast<size_t>(w));
    for (int y0 = 0; y0 < h; y0 += rows) {
        PictureCoverage::Band band;
        band.y0 = y0;
        band.y1 = std::min(h, y0 + rows);
        std::fill(mask.begin(), mask.end(), 0);
        bool any = false;
        for (int y = std::max(0, band.y0 - 1); y < std::min(h, band.y1 + 1); ++y) {
            if (!rowAny[size_t(y)]) continue;
            any = true;
            const std::vector<uint8_t>& m = rowMask[size_t(y)];
            for (int x = 0; x < w; ++x) mask[size_t(x)] |= m[size_t(x)];
        }
        if (any) band.runs = runsOf(mask, minGap);
        for (const PictureCoverage::Run& r : band.runs) area += double(r.x1 - r.x0) * double(band.y1 - band.y0);
        c.bands.push_back(std::move(band));
    }
    c.covered = float(area / (double(w) * double(h)));
    return c;
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool coveredRects(const PictureCoverage& c, float u0, float v0, float u1, float v1, float x0, float y0, float x1, float y1,
                  const PixelRect& limit, std::vector<PixelRect>& out) {
    out.clear();
    if (c.width <= 0 || c.height <= 0 || u1 == u0 || v1 == v0 || x1 == x0 || y1 == y0) return false;
    const double kx = double(x1 - x0) / double(u1 - u0), ky = double(y1 - y0) / double(v1 - v0);
    auto X = [&](double t) { return double(x0) + (t - double(u0)) * kx; };
    auto Y = [&](double t) { return double(y0) + (t - double(v0)) * ky; };
    const double vLo = std::min(v0, v1), vHi = std::max(v0, v1);
    // Nothing outside the quad is drawn (two pixels of room for the
    // rasteriser's edges).
    const int qx = int(std::floor(std::min(x0, x1))) - 2, qy = int(std::floor(std::min(y0, y1))) - 2;
    const PixelRect inside = intersect(limit, PixelRect{qx, qy, int(std::ceil(std::max(x0, x1))) + 2 - qx,
                                                        int(std::ceil(std::max(y0, y1))) + 2 - qy});
    // The band edges are rows of the frame: a pixel belongs to the band
    // whose rows its centre lies in, so the bands' rectangles tile the
    // quad without a row drawn twice, and its sample reads only rows of
    // the band and the one next to either edge, which its runs include.
    size_t bandsBefore = 0;
    for (const PictureCoverage::Band& band : c.bands) {
        const double t0 = std::max(double(band.y0), vLo), t1 = std::min(double(band.y1), vHi);
        if (t0 >= t1) continue;
        double a = Y(t0), b = Y(t1);
        if (a > b) std::swap(a, b);
        int top = int(std::lround(a)), bottom = int(std::lround(b));
        // The quad's own edges are the rasteriser's: two pixels of room.
        if (t0 == vLo) ky > 0 ? top -= 2 : bottom += 2;
        if (t1 == vHi) ky > 0 ? bottom += 2 : top -= 2;
        if (bottom <= top) continue;
        const size_t first = out.size();
        for (const PictureCoverage::Run& run : band.runs) {
            // Columns sampled from centres in [x0 - 0.5, x1 + 0.5) reach a
            // visible texel; a pixel of room either side.
            double l = X(double(run.x0) - 0.5), r = X(double(run.x1) + 0.5);
            if (l > r) std::swap(l, r);
            const int left = int(std::floor(l)) - 1, right = int(std::ceil(r)) + 1;
            PixelRect rect = intersect(PixelRect{left, top, right - left, bottom - top}, inside);
            if (rect.w > 0 && rect.h > 0) out.push_back(rect);
        }
        // Mirrored draws give the runs right to left; rectangles that meet
        // after their room is added become one.
        std::sort(out.begin() + long(first), out.end(), [](const PixelRect& p, const PixelRect& q) { return p.x < q.x; });
        size_t kept = first;
        for (size_t i = first; i < out.size(); ++i) {
            if (kept > first && out[i].x <= out[kept - 1].x + out[kept - 1].w) {
                PixelRect& prev = out[kept - 1];
                prev.w = std::max(prev.x + prev.w, out[i].x + out[i].w) - prev.x;
            } else {
                out[kept++] = out[i];
            }
        }
        out.resize(kept);
        // A band with the columns of the band before it continues its
        // rectangles.
        const size_t count = out.size() - first;
        if (count > 0 && first - bandsBefore == count) {
            bool same = true;
            for (size_t i = 0; i < count && same; ++i) {
                const PixelRect& p = out[bandsBefore + i];
                const PixelRect& q = out[first + i];
                same = p.x == q.x && p.w == q.w && (p.y + p.h == q.y || q.y + q.h == p.y);
            }
            if (same) {
                for (size_t i = 0; i < count; ++i) {
                    PixelRect& p = out[bandsBefore + i];
                    const PixelRect& q = out[first + i];
                    const int y = std::min(p.y, q.y);
                    p.h = std::max(p.y + p.h, q.y + q.h) - y;
                    p.y = y;
                }
                out.resize(first);
                continue;
            }
        }
        if (count > 0) bandsBefore = first;
        else bandsBefore = out.size();
    }
    return true;
}

TexelBox visibleBox(const uint8_t* rgba, int w, int h) {
    TexelBox box;
    if (!rgba || w <= 0 || h <= 0) return box;
    auto alpha = [&](int x, int y) { return rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3]; };
    auto rowVisible = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (alpha(x, y)) return true;
        return false;
    };
    int top = 0;
    while (top < h && !rowVisible(top)) ++top;
    if (top == h) return box;
    int bottom = h;
    while (!rowVisible(bottom - 1)) --bottom;
    // Each row is read from either end only as far as the box reaches yet.
    int left = w, right = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < left; ++x)
            if (alpha(x, y)) {
                left = x;
                break;
            }
        for (int x = w - 1; x >= right; --x)
            if (alpha(x, y)) {
                right = x + 1;
                break;
            }
    }
    box.x0 = left;
    box.y0 = top;
    box.x1 = right;
    box.y1 = bottom;
    return box;
}

PixelRect visibleRect(const TexelBox& box, int w, int h, float u0, float v0, float u1, float v1, float x0, float y0,
                      float x1, float y1, const PixelRect& limit) {
    if (box.empty() || u1 == u0 || v1 == v0 || x1 == x0 || y1 == y0) return PixelRect{limit.x, limit.y, 0, 0};
    // One axis: the frame span [lo, hi) of pixels that can read texels
    // [t0, t1) of a picture n texels long, drawn with texels a..b onto
    // frame p..q. Samples from centres in (t0 - 0.5, t1 + 0.5) reach the
    // box (a pixel of room either side); at the picture's edge the clamp
    // repeats the edge texel, so the quad's own edge bounds it (two pixels
    // of room for the rasteriser).
    auto span = [](int t0, int t1, int n, double a, double b, double p, double q, int& lo, int& hi) {
        const double k = (q - p) / (b - a);
        auto at = [&](double t) { return p + (t - a) * k; };
        double l = t0 > 0 ? at(double(t0) - 0.5) : (k > 0 ? -1e30 : 1e30);
        double r = t1 < n ? at(double(t1) + 0.5) : (k > 0 ? 1e30 : -1e30);
        if (l > r) std::swap(l, r);
        const double qlo = std::floor(std::min(p, q)) - 2, qhi = std::ceil(std::max(p, q)) + 2;
        l = std::max(l, qlo);
        r = std::min(r, qhi);
        lo = int(std::floor(l)) - 1;
        hi = int(std::ceil(r)) + 1;
    };
    int left = 0, right = 0, top = 0, bottom = 0;
    span(box.x0, box.x1, w, u0, u1, x0, x1, left, right);
    span(box.y0, box.y1, h, v0, v1, y0, y1, top, bottom);
    return intersect(PixelRect{left, top, right - left, bottom - top}, limit);
}

TexelBox opaqueRows(const uint8_t* rgba, int w, int h) {
    TexelBox best;
    if (!rgba || w <= 0 || h <= 0) return best;
    int start = -1;
    for (int y = 0; y <= h; ++y) {
        bool opaque = y < h;
        if (opaque) {
            const uint8_t* p = rgba + size_t(y) * size_t(w) * 4 + 3;
            for (int x = 0; x < w && opaque; ++x) opaque = p[size_t(x) * 4] == 255;
        }
        if (opaque && start < 0) start = y;
        if (!opaque && start >= 0) {
            if (y - start > best.y1 - best.y0) best = TexelBox{0, start, w, y};
            start = -1;
        }
    }
    return best;
}

PixelRect opaqueRect(const TexelBox& box, int w, int h, float u0, float v0, float u1, float v1, float x0, float y0,
                     float x1, float y1, const PixelRect& limit) {
    if (box.empty() || u1 == u0 || v1 == v0 || x1 == x0 || y1 == y0) return PixelRect{limit.x, limit.y, 0, 0};
    // One axis: the pixels [lo, hi) whose centres lie inside the quad's
    // frame span p..q and read texels of [t0, t1) only (samples from
    // [t0 + 0.5, t1 - 0.5); at the picture's edge the clamp repeats the edge
    // texel), their centres a quarter of a pixel clear of either end (far
    // more than the rasteriser's and the interpolation's rounding).
    auto span = [](int t0, int t1, int n, double a, double b, double p, double q, int& lo, int& hi) {
        const double k = (q - p) / (b - a);
        auto at = [&](double t) { return p + (t - a) * k; };
        double l = t0 > 0 ? at(double(t0) + 0.5) : (k > 0 ? -1e30 : 1e30);
        double r = t1 < n ? at(double(t1) - 0.5) : (k > 0 ? 1e30 : -1e30);
        if (l > r) std::swap(l, r);
        l = std::max(l, std::min(p, q));
        r = std::min(r, std::max(p, q));
        lo = int(std::ceil(l + 0.25 - 0.5));
        hi = int(std::floor(r - 0.25 - 0.5)) + 1;
    };
    int left = 0, right = 0, top = 0, bottom = 0;
    span(box.x0, box.x1, w, u0, u1, x0, x1, left, right);
    span(box.y0, box.y1, h, v0, v1, y0, y1, top, bottom);
    return intersect(PixelRect{left, top, std::max(0, right - left), std::max(0, bottom - top)}, limit);
}

PixelRect uncovered(const PixelRect& r, const PixelRect& cover) {
    if (r.w <= 0 || r.h <= 0 || cover.w <= 0 || cover.h <= 0) return r;
    const int rx1 = r.x + r.w, ry1 = r.y + r.h, cx1 = cover.x + cover.w, cy1 = cover.y + cover.h;
    PixelRect out = r;
    if (cover.x <= r.x && cx1 >= rx1) {
        if (cover.y <= r.y && cy1 > r.y) {
            out.y = std::min(cy1, ry1);
            out.h = ry1 - out.y;
        } else if (cover.y < ry1 && cy1 >= ry1) {
            out.h = std::max(r.y, cover.y) - r.y;
        }
    } else if (cover.y <= r.y && cy1 >= ry1) {
        if (cover.x <= r.x && cx1 > r.x) {
            out.x = std::min(cx1, rx1);
            out.w = rx1 - out.x;
        } else if (cover.x < rx1 && cx1 >= rx1) {
            out.w = std::max(r.x, cover.x) - r.x;
        }
    }
    return out;
}

}  // namespace pel::sdl
