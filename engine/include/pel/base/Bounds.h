// The engine's bounds on what comes from outside: pictures it decodes and
// the answers of HTTP transfers. Each bites before the memory is taken, with
// a log line naming it; what it refuses is treated as broken input.
// (The game's own bounds - its configuration answer, its cache, its icons -
// sit beside the code that reads them, in jni/Classes/server/OutsideBounds.h.)
#pragma once

#include <cstddef>
#include <cstdint>

namespace pel::bounds {

// A decoded picture: neither side longer than this, and no more pixels than
// kPicturePixels (4 bytes each once decoded, so 64 MiB at most). Read from
// the picture's header before any decoding.
constexpr int kPictureSide = 4096;
constexpr uint64_t kPicturePixels = uint64_t(kPictureSide) * kPictureSide;

// An HTTP answer's body, counted after content decoding, when the request
// names no bound of its own.
constexpr size_t kHttpBodyBytes = size_t(16) << 20;
// The content encodings the transport accepts (and so decodes): the answers
// of the game's servers are JSON and pictures, for which gzip is enough.
constexpr const char* kHttpEncodings = "gzip";

}  // namespace pel::bounds

namespace pel {

// The bounds one decoding applies; callers that know their pictures are
// smaller (a promoted game's icon) give tighter ones.
struct PictureLimits {
    int maxSide = bounds::kPictureSide;
    uint64_t maxPixels = bounds::kPicturePixels;
};

}  // namespace pel
