// What Image needs from the platform: decoding PNG, JPEG and TIFF bytes to
// RGBA8 pixels and encoding PNG bytes. Backends implement it
// (engine/src/backends/); the one in use comes from pel/platform/Backends.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pel/base/Bounds.h"

namespace pel {

enum class ImageFormat;

class ImageCodec {
public:
    // Where a decoding failed. Bound: refused before decoding, the picture's
    // header names a size over the limits (nothing was allocated for it).
    enum class Step { Read, Bound, Decode, Convert };

    virtual ~ImageCodec() = default;

    // Decodes `size` bytes known to be `format` into RGBA8 rows, top to
    // bottom, without padding. False with the failed step and the reason.
    // A picture over `limits` (Image::checkSize on its header, and again on
    // what the decoder made of it) is refused before its pixels are taken.
    // Any thread.
    virtual bool decode(const uint8_t* data, size_t size, ImageFormat format, const PictureLimits& limits,
                        int& width, int& height, std::vector<uint8_t>& rgba, Step& failed, std::string& error) = 0;

    // Encodes `width` x `height` RGB8 pixels (rows `stride` bytes apart) as
    // the bytes of a PNG file, into `png`. False with the reason. Writing
    // them to a file is the caller's (Image::writePNG, through AtomicFile).
    virtual bool encodePNG(int width, int height, const uint8_t* rgb, size_t stride, std::vector<uint8_t>& png,
                           std::string& error) = 0;
};

}  // namespace pel
