// The engine's backends on SDL2 and its libraries (SDL_ttf, SDL_image,
// SDL_mixer). A platform's platformBackends() picks them.
#pragma once

#include <memory>

namespace pel {

class AudioMixer;
class FontRasterizer;
class ImageCodec;
class MessageBoxDisplay;

namespace sdl {

std::unique_ptr<FontRasterizer> makeFontRasterizer();
std::unique_ptr<ImageCodec> makeImageCodec();
std::unique_ptr<AudioMixer> makeMixer();
std::unique_ptr<MessageBoxDisplay> makeMessageBoxDisplay();

}  // namespace sdl
}  // namespace pel
