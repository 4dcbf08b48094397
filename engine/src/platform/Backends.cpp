#include "pel/platform/Backends.h"

#include <mutex>

#include "pel/media/AudioMixer.h"
#include "pel/media/ImageCodec.h"
#include "pel/services/HttpTransport.h"
#include "pel/services/MessageBoxDisplay.h"
#include "pel/ui/FontRasterizer.h"

namespace pel::backends {

namespace {

// One made on first use from its factory, kept until the factories change.
template <class T>
struct Slot {
    std::unique_ptr<T> made;
    bool tried = false;

    T* get(const std::function<std::unique_ptr<T>()>& factory) {
        if (!tried) {
            tried = true;
            if (factory) made = factory();
        }
        return made.get();
    }
};

struct State {
    std::mutex mutex;
    Backends factories = platformBackends();
    Slot<FontRasterizer> fonts;
    Slot<ImageCodec> images;
    Slot<MessageBoxDisplay> messageBoxes;
};

// Never destroyed: static destructors run after the host has shut the
// platform libraries down, too late to close fonts there.
State& state() {
    static State* s = new State();
    return *s;
}

}  // namespace

void install(Backends b) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.factories = std::move(b);
    s.fonts = {};
    s.images = {};
    s.messageBoxes = {};
}

void reset() { install(platformBackends()); }

FontRasterizer* fonts() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.fonts.get(s.factories.fonts);
}

ImageCodec* images() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.images.get(s.factories.images);
}

MessageBoxDisplay* messageBoxes() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.messageBoxes.get(s.factories.messageBoxes);
}

std::unique_ptr<AudioMixer> makeAudio() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.factories.audio ? s.factories.audio() : nullptr;
}

std::unique_ptr<HttpTransport> makeHttp() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.factories.http ? s.factories.http() : nullptr;
}

}  // namespace pel::backends
