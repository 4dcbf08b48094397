// The desktop platform: SDL2 and its libraries, and libcurl for HTTP. libcurl,
// SDL_mixer and SDL_ttf are opened when first used (the first transfer, the
// sound device, the first text), not linked.
#include "pel/platform/Backends.h"

#include "../curl/CurlHttpTransport.h"
#include "../sdl/SdlBackends.h"
#include "pel/media/AudioMixer.h"
#include "pel/media/ImageCodec.h"
#include "pel/services/HttpTransport.h"
#include "pel/services/MessageBoxDisplay.h"
#include "pel/ui/FontRasterizer.h"

namespace pel {

Backends platformBackends() {
    Backends b;
    b.fonts = [] { return sdl::makeFontRasterizer(); };
    b.images = sdl::makeImageCodec;
    b.audio = [] { return sdl::makeMixer(); };
    b.http = [] { return curl::makeHttpTransport(); };
    b.messageBoxes = sdl::makeMessageBoxDisplay;
    return b;
}

}  // namespace pel
