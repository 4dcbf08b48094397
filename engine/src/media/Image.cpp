#include "pel/media/Image.h"

#include <cstdint>
#include <cstring>

#include "media/AssetLookup.h"
#include "pel/base/Log.h"
#include "pel/media/ImageCodec.h"
#include "pel/platform/Backends.h"
#include "pel/services/AtomicFile.h"

namespace pel {

Image* Image::create(int width, int height) {
    if (width < 0 || height < 0) return nullptr;
    auto* img = new Image();
    img->width_ = width;
    img->height_ = height;
    img->pixels_.assign(size_t(width) * size_t(height) * 4, 0);
    img->autorelease();
    return img;
}

ImageFormat Image::detectFormat(const uint8_t* d, size_t n) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!d) return ImageFormat::Unknown;
    if (n >= 8 && std::memcmp(d, kPng, 8) == 0) return ImageFormat::PNG;
    if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return ImageFormat::JPEG;
    if (n >= 4 && ((d[0] == 'I' && d[1] == 'I' && d[2] == 0x2A && d[3] == 0x00) ||
                   (d[0] == 'M' && d[1] == 'M' && d[2] == 0x00 && d[3] == 0x2A)))
        return ImageFormat::TIFF;
    return ImageFormat::Unknown;
}

const char* Image::formatName(ImageFormat f) {
    switch (f) {
        case ImageFormat::PNG: return "PNG";
        case ImageFormat::JPEG: return "JPG";
        case ImageFormat::TIFF: return "TIF";
        default: return "unknown";
    }
}

namespace {

uint32_t be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

bool pngSize(const uint8_t* d, size_t n, uint32_t& w, uint32_t& h) {
    // The signature, then the IHDR chunk: length, "IHDR", width, height.
    if (n < 24 || std::memcmp(d + 12, "IHDR", 4) != 0) return false;
    w = be32(d + 16);
    h = be32(d + 20);
    return true;
}

bool jpegSize(const uint8_t* d, size_t n, uint32_t& w, uint32_t& h) {
    size_t pos = 2;  // after the start-of-image marker
    while (pos + 4 <= n) {
        if (d[pos] != 0xFF) return false;
        const uint8_t m = d[pos + 1];
        if (m == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {  // markers without a length
            pos += 2;
            continue;
        }
        if (m == 0xD9 || m == 0xDA) return false;  // the image data before any frame header
        const size_t length = be16(d + pos + 2);
        // Start of frame: every 0xC0-0xCF except DHT (C4), JPG (C8) and DAC (CC).
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            if (pos + 9 > n) return false;
            h = be16(d + pos + 5);
            w = be16(d + pos + 7);
            return true;
        }
        if (length < 2) return false;
        pos += 2 + length;
    }
    return false;
}

bool tiffSize(const uint8_t* d, size_t n, uint32_t& w, uint32_t& h) {
    if (n < 8) return false;
    const bool little = d[0] == 'I';
    auto u16 = [&](size_t at) { return little ? uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 : be16(d + at); };
    auto u32 = [&](size_t at) {
        return little ? u16(at) | u16(at + 2) << 16 : be32(d + at);
    };
    const size_t ifd = u32(4);
    if (ifd + 2 > n) return false;
    const size_t count = u16(ifd);
    bool gotW = false, gotH = false;
    for (size_t i = 0; i < count; ++i) {
        const size_t e = ifd + 2 + i * 12;
        if (e + 12 > n) break;
        const uint32_t tag = u16(e), type = u16(e + 2);
        if (tag != 256 && tag != 257) continue;
        const uint32_t v = type == 3 ? u16(e + 8) : type == 4 ? u32(e + 8) : 0;
        if (type != 3 && type != 4) return false;
        (tag == 256 ? w : h) = v;
        (tag == 256 ? gotW : gotH) = true;
    }
    return gotW && gotH;
}

std::string overLimits(uint64_t w, uint64_t h, const PictureLimits& limits) {
    if (w <= uint64_t(limits.maxSide) && h <= uint64_t(limits.maxSide) && w * h <= limits.maxPixels) return "";
    return std::to_string(w) + "x" + std::to_string(h) + " pixels, over the bound of " +
           std::to_string(limits.maxSide) + " a side and " + std::to_string(limits.maxPixels) + " pixels";
}

}  // namespace

bool Image::readSize(const uint8_t* data, size_t size, ImageFormat format, int& width, int& height) {
    if (!data) return false;
    uint32_t w = 0, h = 0;
    bool ok = false;
    switch (format) {
        case ImageFormat::PNG: ok = pngSize(data, size, w, h); break;
        case ImageFormat::JPEG: ok = jpegSize(data, size, w, h); break;
        case ImageFormat::TIFF: ok = tiffSize(data, size, w, h); break;
        default: break;
    }
    // Sides beyond int are over any bound: they read as the largest int.
    if (!ok) return false;
    width = w > uint32_t(INT32_MAX) ? INT32_MAX : int(w);
    height = h > uint32_t(INT32_MAX) ? INT32_MAX : int(h);
    return true;
}

std::string Image::checkSize(const uint8_t* data, size_t size, ImageFormat format, const PictureLimits& limits) {
    int w = 0, h = 0;
    if (!readSize(data, size, format, w, h)) return std::string("its ") + formatName(format) + " header gives no size";
    return overLimits(uint64_t(w), uint64_t(h), limits);
}

namespace {

// Before any decoding: a header without a size is a broken picture, one that
// names a size over the limits is refused.
bool checkHeader(const uint8_t* data, size_t size, ImageFormat fmt, const PictureLimits& limits,
                 ImageCodec::Step& failed, std::string& error) {
    int w = 0, h = 0;
    if (!Image::readSize(data, size, fmt, w, h)) {
        failed = ImageCodec::Step::Decode;
        error = std::string("its header gives no size");
        return false;
    }
    error = overLimits(uint64_t(w), uint64_t(h), limits);
    failed = ImageCodec::Step::Bound;
    return error.empty();
}

}  // namespace

bool Image::decodePixels(const uint8_t* data, size_t size, const PictureLimits& limits, int& width, int& height,
                         std::vector<uint8_t>& rgba, std::string& error, bool* refused) {
    if (refused) *refused = false;
    const ImageFormat fmt = detectFormat(data, size);
    if (fmt == ImageFormat::Unknown) {
        error = "not a PNG, JPEG or TIFF picture (" + std::to_string(size) + " bytes)";
        return false;
    }
    ImageCodec* codec = backends::images();
    if (!codec) {
        error = "no picture decoder on this platform";
        return false;
    }
    ImageCodec::Step failed = ImageCodec::Step::Decode;
    if (checkHeader(data, size, fmt, limits, failed, error) &&
        codec->decode(data, size, fmt, limits, width, height, rgba, failed, error))
        return true;
    if (refused) *refused = failed == ImageCodec::Step::Bound;
    if (failed == ImageCodec::Step::Bound) error = "refused before decoding: " + error;
    width = height = 0;
    rgba.clear();
    return false;
}

bool Image::initWithData(const uint8_t* data, size_t size, const std::string& what, const PictureLimits& limits) {
    ImageFormat fmt = detectFormat(data, size);
    if (fmt == ImageFormat::Unknown) {
        log("Image: %s is not a PNG, JPEG or TIFF picture (%zu bytes)", what.c_str(), size);
        return false;
    }
    ImageCodec* codec = backends::images();
    if (!codec) {
        log("Image: cannot decode %s as %s: %s", what.c_str(), formatName(fmt), "no picture decoder on this platform");
        return false;
    }
    ImageCodec::Step failed = ImageCodec::Step::Decode;
    std::string error;
    if (!checkHeader(data, size, fmt, limits, failed, error) ||
        !codec->decode(data, size, fmt, limits, width_, height_, pixels_, failed, error)) {
        switch (failed) {
            case ImageCodec::Step::Read: log("Image: cannot read %s: %s", what.c_str(), error.c_str()); break;
            case ImageCodec::Step::Bound:
                log("Image: %s refused before decoding: %s", what.c_str(), error.c_str());
                break;
            case ImageCodec::Step::Decode:
                log("Image: cannot decode %s as %s: %s", what.c_str(), formatName(fmt), error.c_str());
                break;
            case ImageCodec::Step::Convert: log("Image: cannot convert %s: %s", what.c_str(), error.c_str()); break;
        }
        width_ = height_ = 0;
        pixels_.clear();
        return false;
    }
    return true;
}

Image* Image::createWithData(const uint8_t* data, size_t size, const PictureLimits& limits) {
    auto* img = new Image();
    if (!img->initWithData(data, size, "picture data", limits)) {
        delete img;
        return nullptr;
    }
    img->autorelease();
    return img;
}

Image* Image::createWithFile(const std::string& path) {
    std::string full = media::assetFullPath(path);
    if (full.empty()) {
        log("Image: file not found: %s", path.c_str());
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    if (!media::readWholeFile(full, bytes)) {
        log("Image: cannot read %s", full.c_str());
        return nullptr;
    }
    auto* img = new Image();
    if (!img->initWithData(bytes.data(), bytes.size(), path, PictureLimits{})) {
        delete img;
        return nullptr;
    }
    img->autorelease();
    return img;
}

Image* Image::createWithPixels(int width, int height, std::vector<uint8_t>&& rgba) {
    if (width < 0 || height < 0 || rgba.size() != size_t(width) * size_t(height) * 4) return nullptr;
    auto* img = new Image();
    img->width_ = width;
    img->height_ = height;
    img->pixels_ = std::move(rgba);
    img->autorelease();
    return img;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Image::setPixel(int x, int y, const Color4B& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
}

bool Image::saveToPNG(const std::string& path) const {
    if (width_ <= 0 || height_ <= 0) {
        log("Image: nothing to save to %s (empty picture)", path.c_str());
        return false;
    }
    std::string error;
    if (!writePNG(path, width_, height_, pixels_.data(), pixels_.size(), error)) {
        log("Image: cannot save %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool Image::writePNG(const std::string& path, int width, int height, const uint8_t* rgba, size_t size,
                     std::string& error) {
    if (width <= 0 || height <= 0 || !rgba || size != size_t(width) * size_t(height) * 4) {
        error = "the pixels do not make a picture";
        return false;
    }
    ImageCodec* codec = backends::images();
    if (!codec) {
        error = "no PNG writer on this platform";
        return false;
    }
    size_t stride = size_t(width) * 3;
    std::vector<uint8_t> rgb(stride * size_t(height));
    for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i) {
        rgb[i * 3 + 0] = rgba[i * 4 + 0];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    std::vector<uint8_t> png;
    if (!codec->encodePNG(width, height, rgb.data(), stride, png, error)) return false;
    rgb = {};
    return AtomicFile::write(path, png, &error);
}

}  // namespace pel
