#include "pel/media/Image.h"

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

bool Image::initWithData(const uint8_t* data, size_t size, const std::string& what) {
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
    if (!codec->decode(data, size, fmt, width_, height_, pixels_, failed, error)) {
        switch (failed) {
            case ImageCodec::Step::Read: log("Image: cannot read %s: %s", what.c_str(), error.c_str()); break;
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

Image* Image::createWithData(const uint8_t* data, size_t size) {
    auto* img = new Image();
    if (!img->initWithData(data, size, "picture data")) {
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
    if (!img->initWithData(bytes.data(), bytes.size(), path)) {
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
