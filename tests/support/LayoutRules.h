// The rules every frame's layout keeps, read off the layout report
// (LayoutReport.h): nothing a finger or an eye needs comes closer to the
// screen's side than 2 % of its width, targets are finger-sized at the
// frame's scale, and watched over a while, the targets of one screen keep
// clear of each other. Each check answers the offenders, one line each, so a
// test can print them.
#pragma once

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "LayoutReport.h"
#include "pel/base/Geometry.h"

namespace layoutrules {

constexpr float kEdgeShare = 0.02f;      // of the frame's width
constexpr float kSmallestTarget = 96.0f;  // design points
// Text drawn smaller than this (design points, its font's size) no longer
// reads at arm's length: the promoted games' names, the smallest text on a
// 3:4 frame, are 15.
constexpr float kSmallestText = 14.0f;

// Pixels per design point: a 3:4 frame shows the 1024-point height, a
// narrower one the 768-point width.
inline float designScale(pel::Size frame) {
    return frame.width / frame.height < 0.75f - 1e-4f ? frame.width / 768.0f : frame.height / 1024.0f;
}

inline std::string describe(const std::string& what, const layout::Box& b) {
    char s[160];
    std::snprintf(s, sizeof s, "%s at [%.0f, %.0f, %.0f, %.0f]", what.c_str(), b.x, b.y, b.w, b.h);
    return s;
}

// Targets and texts nearer the left or right side than the margin (or past it).
inline std::vector<std::string> nearTheSides(const layout::Report& r) {
    const float m = kEdgeShare * r.size.width - 0.5f;
    std::vector<std::string> out;
    auto check = [&](const std::string& what, const layout::Box& b) {
        if (b.x < m || b.right() > r.size.width - m) out.push_back(describe(what, b));
    };
    for (const auto& t : r.targets) check("target " + t.name, t.rect);
    for (const auto& l : r.labels) check("text \"" + l.text + "\"", l.rect);
    return out;
}

// Targets smaller than a finger on either side (a strip item partly
// scrolled out of its window excepted).
inline std::vector<std::string> tooSmall(const layout::Report& r) {
    const float least = kSmallestTarget * designScale(r.size) - 0.5f;
    std::vector<std::string> out;
    for (const auto& t : r.targets)
        if (!t.clipped && (t.rect.w < least || t.rect.h < least)) out.push_back(describe("target " + t.name, t.rect));
    return out;
}

// Texts drawn lower than a readable line at the frame's scale (a panel
// shrunk to fit a narrow screen takes its texts down with it).
inline std::vector<std::string> tooSmallToRead(const layout::Report& r) {
    const float least = kSmallestText * designScale(r.size) - 0.5f;
    std::vector<std::string> out;
    for (const auto& l : r.labels)
        if (!l.text.empty() && l.line < least)
            out.push_back(describe("text \"" + l.text + "\" (" + std::to_string(int(l.line)) + " px)", l.rect));
    return out;
}

// The ground each named target covered over several reports (a pulse's
// whole swing), for the overlap check.
inline void spread(const layout::Report& r, std::map<std::string, layout::Box>& ground) {
    for (const auto& t : r.targets) {
        if (t.clipped) continue;
        auto it = ground.find(t.name);
        if (it == ground.end()) {
            ground[t.name] = t.rect;
            continue;
        }
        layout::Box& g = it->second;
        const float x0 = std::min(g.x, t.rect.x), y0 = std::min(g.y, t.rect.y);
        const float x1 = std::max(g.right(), t.rect.right()), y1 = std::max(g.bottom(), t.rect.bottom());
        g = {x0, y0, x1 - x0, y1 - y0};
    }
}

// Pairs of named targets whose ground overlaps by more than a hairline.
inline std::vector<std::string> overlapping(const std::map<std::string, layout::Box>& ground) {
    std::vector<std::string> out;
    for (auto a = ground.begin(); a != ground.end(); ++a)
        for (auto b = std::next(a); b != ground.end(); ++b) {
            const layout::Box &p = a->second, &q = b->second;
            if (std::min(p.right(), q.right()) - std::max(p.x, q.x) > 0.5f &&
                std::min(p.bottom(), q.bottom()) - std::max(p.y, q.y) > 0.5f)
                out.push_back(describe(a->first, p) + " and " + describe(b->first, q));
        }
    return out;
}

inline std::string lines(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += "\n  " + l;
    return s;
}

}  // namespace layoutrules
