// The engine's backends on SDL2 and its libraries (SDL_ttf, SDL_image,
// SDL_mixer). A platform's platformBackends() picks them.
#pragma once

#include <memory>
#include <string>

namespace pel {

class AudioMixer;
class FontRasterizer;
class ImageCodec;
class MessageBoxDisplay;

namespace sdl {

// SDL_ttf's file name, as dlopen looks it up (another for tests): the
// rasterizer opens it with the first text; without it labels draw nothing.
inline constexpr const char* kTtfLibrary = "libSDL2_ttf-2.0.so.0";
std::unique_ptr<FontRasterizer> makeFontRasterizer(const std::string& library = kTtfLibrary);
std::unique_ptr<ImageCodec> makeImageCodec();
// SDL_mixer's file name, as dlopen looks it up (another for tests): the
// mixer opens it with the device; without it the game is silent.
inline constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";
std::unique_ptr<AudioMixer> makeMixer(const std::string& library = kMixerLibrary);
std::unique_ptr<MessageBoxDisplay> makeMessageBoxDisplay();

}  // namespace sdl
}  // namespace pel
