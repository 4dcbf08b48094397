// ImageCodec on SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>

#include "SdlBackends.h"
#include "SdlSurfaces.h"
#include "pel/media/Image.h"
#include "pel/media/ImageCodec.h"

namespace pel::sdl {

namespace {

// An SDL_RWops that appends what is written to a vector (SDL's own memory
// streams have a fixed size).
SDL_RWops* growingMemoryWriter(std::vector<uint8_t>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->hidden.unknown.data2 = nullptr;  // the write position, as an offset
    rw->size = [](SDL_RWops* c) -> Sint64 { return Sint64(static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        auto* v = static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1);
        Sint64 pos = Sint64(reinterpret_cast<uintptr_t>(c->hidden.unknown.data2));
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? pos : Sint64(v->size());
        if (base + offset < 0) return SDL_SetError("seek before the start");
        c->hidden.unknown.data2 = reinterpret_cast<void*>(uintptr_t(base + offset));
        return base + offset;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
        auto* v = static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1);
        const size_t pos = size_t(reinterpret_cast<uintptr_t>(c->hidden.unknown.data2));
        const size_t bytes = size * n;
        if (v->size() < pos + bytes) v->resize(pos + bytes);
        if (bytes) std::memcpy(v->data() + pos, p, bytes);
        c->hidden.unknown.data2 = reinterpret_cast<void*>(uintptr_t(pos + bytes));
        return n;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

class SdlImageCodec : public ImageCodec {
public:
    bool decode(const uint8_t* data, size_t size, ImageFormat format, const PictureLimits& limits, int& width,
                int& height, std::vector<uint8_t>& rgba, Step& failed, std::string& error) override {
        // The header's size first: SDL_image takes the whole picture's memory
        // at once, whatever the picture turns out to hold.
        int w = 0, h = 0;
        if (!Image::readSize(data, size, format, w, h)) {
            failed = Step::Decode;
            error = "its header gives no size";
            return false;
        }
        std::string over = Image::checkSize(data, size, format, limits);
        if (!over.empty()) {
            failed = Step::Bound;
            error = over;
            return false;
        }
        if (size > size_t(INT32_MAX)) {
            failed = Step::Read;
            error = "more bytes than a picture can have";
            return false;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
        if (!rw) {
            failed = Step::Read;
            error = SDL_GetError();
            return false;
        }
        SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, Image::formatName(format));
        if (!s) {
            failed = Step::Decode;
            error = IMG_GetError();
            return false;
        }
        bool copied = copyRgbaRows(s, width, height, rgba, error, limits);
        SDL_FreeSurface(s);
        if (!copied) failed = error.rfind("over the bound", 0) == 0 ? Step::Bound : Step::Convert;
        return copied;
    }

    bool encodePNG(int width, int height, const uint8_t* rgb, size_t stride, std::vector<uint8_t>& png,
                   std::string& error) override {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgb), width, height, 24, int(stride),
                                                            SDL_PIXELFORMAT_RGB24);
        if (!s) {
            error = SDL_GetError();
            return false;
        }
        png.clear();
        SDL_RWops* out = growingMemoryWriter(png);
        int rc = out ? IMG_SavePNG_RW(s, out, 1) : -1;
        SDL_FreeSurface(s);
        if (rc != 0) {
            error = out ? IMG_GetError() : SDL_GetError();
            png.clear();
            return false;
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<ImageCodec> makeImageCodec() { return std::make_unique<SdlImageCodec>(); }

}  // namespace pel::sdl
