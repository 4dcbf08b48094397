// A decoded picture: RGBA8 pixels, rows top to bottom, no padding.
//
// Decoding recognises the format from the first bytes (PNG, JPEG, TIFF);
// unknown or broken data logs a line and fails cleanly, and so does a
// picture whose header names a size over the bounds (pel/base/Bounds.h),
// before anything is decoded. Saving writes a PNG
// without an alpha channel (RGB), the form pictures take in a photo gallery.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pel/base/Bounds.h"
#include "pel/base/Geometry.h"
#include "pel/base/Ref.h"

namespace pel {

enum class ImageFormat { Unknown, PNG, JPEG, TIFF };

class Image : public Ref {
public:
    // A blank (transparent black) picture of the given size.
    static Image* create(int width, int height);
    // Decodes `size` bytes; null (with a log line) when the bytes are not a
    // picture this engine reads, or one over `limits` (refused from its
    // header, before decoding).
    static Image* createWithData(const uint8_t* data, size_t size, const PictureLimits& limits = {});
    // Loads a file found by the asset lookup ("Images/" + name, then name);
    // an absolute path is used as it is. Null with a log line on failure.
    static Image* createWithFile(const std::string& path);
    // Takes over `rgba` (width * height * 4 bytes, rows top to bottom); null
    // when the sizes do not match.
    static Image* createWithPixels(int width, int height, std::vector<uint8_t>&& rgba);

    static ImageFormat detectFormat(const uint8_t* data, size_t size);
    // The size a PNG, JPEG or TIFF header gives, without decoding; false when
    // the header gives none.
    static bool readSize(const uint8_t* data, size_t size, ImageFormat format, int& width, int& height);
    // "" when the header gives a size within `limits`; else why the picture
    // is refused ("30000x30000 pixels, over the bound of ...").
    static std::string checkSize(const uint8_t* data, size_t size, ImageFormat format, const PictureLimits& limits);
    // Decodes to plain RGBA8 rows without an Image and without logging, for
    // decoders off the game thread (any thread while the backends stay set).
    // False with the reason in `error`; `refused` tells a picture over the
    // limits from a broken one.
    static bool decodePixels(const uint8_t* data, size_t size, const PictureLimits& limits, int& width, int& height,
                             std::vector<uint8_t>& rgba, std::string& error, bool* refused = nullptr);
    static const char* formatName(ImageFormat f);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    uint8_t* getData() { return pixels_.data(); }
    const uint8_t* getData() const { return pixels_.data(); }
    size_t getDataLength() const { return pixels_.size(); }
    // Hands the RGBA rows over without a copy; the picture is left empty (0x0).
    std::vector<uint8_t> takePixels() {
        width_ = height_ = 0;
        return std::move(pixels_);
    }

    Color4B getPixel(int x, int y) const;  // (0,0) is the top-left pixel
    void setPixel(int x, int y, const Color4B& c);

    // Writes an RGB PNG (alpha dropped), atomically (AtomicFile): a failure
    // such as a full disk leaves an earlier file whole. False with a log line.
    bool saveToPNG(const std::string& path) const;
    // The same from plain RGBA8 rows (`size` bytes, width * height * 4),
    // without an Image and without logging: any thread may call it while the
    // backends stay set. False with the reason in `error`.
    static bool writePNG(const std::string& path, int width, int height, const uint8_t* rgba, size_t size,
                         std::string& error);

private:
    Image() = default;
    bool initWithData(const uint8_t* data, size_t size, const std::string& what, const PictureLimits& limits);
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace pel
