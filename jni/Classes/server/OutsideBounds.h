// The game's bounds on what its servers send: the configuration answer, the
// cache that keeps it, the promoted games' icons. Each is refused at its
// bound the way broken input is (the last good cache and icons stay), with a
// log line that names the bound. The engine's own bounds (any decoded
// picture, any HTTP answer) are in pel/base/Bounds.h.
#pragma once

#include <cstddef>

namespace outside {

// The configuration answer, counted after content decoding. A real one is a
// few kilobytes.
constexpr size_t kAnswerBytes = size_t(2) << 20;
// "ads.data", read at every start: it holds one answer.
constexpr size_t kCacheBytes = kAnswerBytes;
// An icon download: the bytes as they arrive, and after content decoding.
constexpr size_t kIconWireBytes = size_t(1) << 20;
constexpr size_t kIconBytes = size_t(2) << 20;
// An icon decoded: its sides (the banner draws them at 144 pixels).
constexpr int kIconSide = 1024;

}  // namespace outside
