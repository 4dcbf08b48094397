// What Image needs from the platform: decoding PNG, JPEG and TIFF bytes to
// RGBA8 pixels and encoding PNG bytes. Backends implement it
// (engine/src/backends/); the one in use comes from pel/platform/Backends.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pel {

enum class ImageFormat;

class ImageCodec {
public:
    // Where a decoding failed.
    enum class Step { Read, Decode, Convert };

    virtual ~ImageCodec() = default;

    // Decodes `size` bytes known to be `format` into RGBA8 rows, top to
    // bottom, without padding. False with the failed step and the reason.
    virtual bool decode(const uint8_t* data, size_t size, ImageFormat format, int& width, int& height,
                        std::vector<uint8_t>& rgba, Step& failed, std::string& error) = 0;

    // Encodes `width` x `height` RGB8 pixels (rows `stride` bytes apart) as
    // the bytes of a PNG file, into `png`. False with the reason. Writing
    // them to a file is the caller's (Image::writePNG, through AtomicFile).
    virtual bool encodePNG(int width, int height, const uint8_t* rgb, size_t stride, std::vector<uint8_t>& png,
                           std::string& error) = 0;
};

}  // namespace pel
