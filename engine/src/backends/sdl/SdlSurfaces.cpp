#include "SdlSurfaces.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace pel::sdl {

bool copyRgbaRows(SDL_Surface* surface, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error,
                  const PictureLimits& limits) {
    // A surface over the bounds is never copied (nor converted): its rows
    // would take memory the picture was never allowed.
    const uint64_t w = uint64_t(surface->w > 0 ? surface->w : 0), h = uint64_t(surface->h > 0 ? surface->h : 0);
    if (w > uint64_t(limits.maxSide) || h > uint64_t(limits.maxSide) || w * h > limits.maxPixels) {
        error = "over the bound: " + std::to_string(w) + "x" + std::to_string(h) + " pixels, more than " +
                std::to_string(limits.maxSide) + " a side or " + std::to_string(limits.maxPixels) + " pixels";
        return false;
    }
    const size_t row = size_t(w) * 4;
    // Pixels without a palette or a colour key convert straight into the
    // rows, without a converted surface beside them: a picture being decoded
    // then takes twice its size, not three times.
    if (!SDL_ISPIXELFORMAT_INDEXED(surface->format->format) && !SDL_HasColorKey(surface)) {
        width = surface->w;
        height = surface->h;
        rgba.resize(row * size_t(height));
        SDL_LockSurface(surface);
        const int rc = SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                                         SDL_PIXELFORMAT_RGBA32, rgba.data(), int(row));
        SDL_UnlockSurface(surface);
        if (rc == 0) return true;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) {
        error = SDL_GetError();
        return false;
    }
    width = converted->w;
    height = converted->h;
    rgba.resize(row * size_t(height));
    SDL_LockSurface(converted);
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[size_t(y) * row], static_cast<const uint8_t*>(converted->pixels) + size_t(y) * converted->pitch,
                    row);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

}  // namespace pel::sdl
