// SDL surfaces to the engine's pixel layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pel/base/Bounds.h"

struct SDL_Surface;

namespace pel::sdl {

// Converts `surface` to RGBA8 and copies its rows, top to bottom, without
// padding. The surface stays the caller's. False with SDL's reason, or with
// "over the bound: ..." for a surface over `limits` (nothing copied).
bool copyRgbaRows(SDL_Surface* surface, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error,
                  const PictureLimits& limits = {});

}  // namespace pel::sdl
