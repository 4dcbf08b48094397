// The desktop platform: SDL2 and its libraries, and libcurl for HTTP
// (opened at the first transfer), SDL_mixer opened with the sound device.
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
    b.fonts = sdl::makeFontRasterizer;
    b.images = sdl::makeImageCodec;
    b.audio = [] { return sdl::makeMixer(); };
    b.http = [] { return curl::makeHttpTransport(); };
    b.messageBoxes = sdl::makeMessageBoxDisplay;
    return b;
}

}  // namespace pel
