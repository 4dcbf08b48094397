// The engine core reaches the platform only through these interfaces, each
// declared beside the code that uses it:
//
//   Renderer           pel/render/Renderer.h            drawing (made by the View)
//   FontRasterizer     pel/ui/FontRasterizer.h          Label's text
//   ImageCodec         pel/media/ImageCodec.h           Image decoding and PNG files
//   AudioMixer         pel/media/AudioMixer.h           AudioEngine's sound output
//   HttpTransport      pel/services/HttpTransport.h     HttpClient's transfers
//   MessageBoxDisplay  pel/services/MessageBoxDisplay.h showMessageBox on screen
//
// The build compiles one platform's backends (engine/src/backends/<name>/,
// listed by PEL_BACKENDS in engine/CMakeLists.txt); one of them defines
// platformBackends(). The core includes none of their headers.
//
// A factory left empty means the platform lacks that part, and the core runs
// without it: labels draw no text, pictures do not decode, sound is silent
// (AudioEngine's no-device mode), every HTTP request fails, message boxes are
// only recorded.
#pragma once

#include <functional>
#include <memory>

namespace pel {

class AudioMixer;
class FontRasterizer;
class HttpTransport;
class ImageCodec;
class MessageBoxDisplay;

struct Backends {
    std::function<std::unique_ptr<FontRasterizer>()> fonts;
    std::function<std::unique_ptr<ImageCodec>()> images;
    std::function<std::unique_ptr<AudioMixer>()> audio;
    std::function<std::unique_ptr<HttpTransport>()> http;
    std::function<std::unique_ptr<MessageBoxDisplay>()> messageBoxes;
};

// The backends compiled into this build.
Backends platformBackends();

namespace backends {

// Replaces the backends in use (tests and tools; platformBackends() until
// then). Fonts, images and message boxes change at once; AudioEngine and
// HttpClient use the new factories when their next instance is made.
void install(Backends backends);
// Back to platformBackends().
void reset();

// The ones in use, made on first use; null when the platform has none. They
// live until they are replaced, or until the process ends.
FontRasterizer* fonts();
ImageCodec* images();
MessageBoxDisplay* messageBoxes();
// A new one for an engine instance that owns it; null when there is none.
std::unique_ptr<AudioMixer> makeAudio();
std::unique_ptr<HttpTransport> makeHttp();

}  // namespace backends
}  // namespace pel
