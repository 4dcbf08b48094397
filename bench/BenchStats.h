// What the benchmarks share: the percentile of a set of samples, and the
// scene an autoplay step is played in (the name a per-scene figure carries).
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace bench {

// The p-th percentile (0..1) of the samples, nearest rank; 0 for none.
inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// The scene a step of the autoplay round is played in, or null for a step
// that belongs to none.
inline const char* sceneOf(const std::string& step) {
    static const std::map<std::string, const char*> scenes = {
        {"menu", "mainmenu"}, {"princess", "princess"}, {"replay", "princess"}, {"cloth", "cloth"},
        {"spray", "cloth"},   {"iron", "cloth"},        {"chalk", "chalk"},     {"cut", "chalk"},
        {"sew", "sewing"},    {"decorate", "decoration"}, {"tryroom", "tryroom"}, {"end", "end"},
        {"album", "album"}};
    auto it = scenes.find(step);
    return it == scenes.end() ? nullptr : it->second;
}

}  // namespace bench
