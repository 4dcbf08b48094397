#include "pel/media/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "media/AssetLookup.h"
#include "pel/base/Log.h"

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
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) {
        log("Image: cannot read %s: %s", what.c_str(), SDL_GetError());
        return false;
    }
    SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, formatName(fmt));
    if (!s) {
        log("Image: cannot decode %s as %s: %s", what.c_str(), formatName(fmt), IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        log("Image: cannot convert %s: %s", what.c_str(), SDL_GetError());
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    pixels_.resize(size_t(width_) * size_t(height_) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < height_; ++y)
        std::memcpy(&pixels_[size_t(y) * width_ * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(width_) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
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
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
    if (!rgb) {
        log("Image: cannot save %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    SDL_LockSurface(rgb);
    for (int y = 0; y < height_; ++y) {
        const uint8_t* src = &pixels_[size_t(y) * width_ * 4];
        uint8_t* dst = static_cast<uint8_t*>(rgb->pixels) + size_t(y) * rgb->pitch;
        for (int x = 0; x < width_; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    SDL_UnlockSurface(rgb);
    int rc = IMG_SavePNG(rgb, path.c_str());
    SDL_FreeSurface(rgb);
    if (rc != 0) {
        log("Image: cannot save %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace pel
