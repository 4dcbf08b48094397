#include "SdlSurfaces.h"

#include <SDL.h>

#include <cstring>

namespace pel::sdl {

bool copyRgbaRows(SDL_Surface* surface, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) {
        error = SDL_GetError();
        return false;
    }
    width = converted->w;
    height = converted->h;
    const size_t row = size_t(width) * 4;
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
