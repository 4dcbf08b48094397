// ImageCodec on libpng and SDL_image. SDL_image is opened, not linked: it and
// the libraries of the formats it reads (libtiff, libwebp, libjpeg, LERC, ...)
// load with the first picture libpng does not read alone here (the game's
// are all such PNGs) or the first PNG written, not with the process.
#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>

#include "../SharedLibrary.h"
#include "SdlBackends.h"
#include "SdlSurfaces.h"
#include "pel/base/Log.h"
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

// SDL_image's functions this codec calls (its errors are SDL's).
struct ImageApi {
    decltype(&IMG_Init) Init;
    decltype(&IMG_LoadTyped_RW) LoadTyped_RW;
    decltype(&IMG_SavePNG_RW) SavePNG_RW;
};

struct LoadedImage {
    explicit LoadedImage(const std::string& name) : lib(name) {
        lib.bind(api.Init, "IMG_Init");
        lib.bind(api.LoadTyped_RW, "IMG_LoadTyped_RW");
        lib.bind(api.SavePNG_RW, "IMG_SavePNG_RW");
        if (!lib.loaded()) return;
        const int wanted = IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_TIF;
        if ((api.Init(wanted) & wanted) != wanted) log("host: SDL_image lacks a format: %s", SDL_GetError());
    }
    backends::SharedLibrary lib;
    ImageApi api{};
};

constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";

// SDL_image, opened once; null with the reason when it does not load.
const ImageApi* sdlImage(std::string& error) {
    const LoadedImage& loaded = backends::loadOnce<LoadedImage>(kImageLibrary);
    if (!loaded.lib.loaded()) {
        error = loaded.lib.error();
        return nullptr;
    }
    return &loaded.api;
}

// --- 8-bit RGB and RGBA PNGs, straight from libpng ---------------------------
// The game's pictures are of these two kinds. SDL_image decodes them (with
// the same libpng) into a surface of its own, cleared first, which is then
// converted into RGBA rows: a background's 3 MB twice over before its first
// draw. Here libpng writes the RGBA rows itself, RGB with an opaque alpha
// added, as the conversion makes it. Every other PNG (a palette, grey, 16
// bits, a transparent colour, interlaced), and any PNG libpng stops on, is
// left to SDL_image, which decodes it or says why not.

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t at;
};

// The plain PNG's kind from its header: its channels (3 or 4), or 0.
int plainPngChannels(const uint8_t* data, size_t size) {
    // Signature (8), IHDR's length and type (8), width, height (8), then bit
    // depth, colour type, compression, filter, interlace.
    if (size < 29 || std::memcmp(data + 12, "IHDR", 4) != 0) return 0;
    const uint8_t depth = data[24], colour = data[25], interlace = data[28];
    if (depth != 8 || interlace != 0) return 0;
    return colour == PNG_COLOR_TYPE_RGB ? 3 : colour == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 0;
}

// libpng's part, with nothing here that a longjmp out of it would skip.
bool readPlainPng(PngSource* source, int width, int height, uint8_t* rgba, png_bytep* rows) {
    png_structp png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp p, png_const_charp) { png_longjmp(p, 1); },
        [](png_structp, png_const_charp) {});
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, source, [](png_structp p, png_bytep out, size_t n) {
        auto* s = static_cast<PngSource*>(png_get_io_ptr(p));
        if (n > s->size - s->at) png_error(p, "cut short");
        std::memcpy(out, s->data + s->at, n);
        s->at += n;
    });
    png_read_info(png, info);
    const png_byte colour = png_get_color_type(png, info);
    const bool plain = int(png_get_image_width(png, info)) == width && int(png_get_image_height(png, info)) == height &&
                       png_get_bit_depth(png, info) == 8 && png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
                       (colour == PNG_COLOR_TYPE_RGB || colour == PNG_COLOR_TYPE_RGB_ALPHA) &&
                       !png_get_valid(png, info, PNG_INFO_tRNS);
    if (!plain) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    if (colour == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    for (int y = 0; y < height; ++y) rows[y] = rgba + size_t(y) * size_t(width) * 4;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// True with the RGBA rows of a plain PNG of w x h (its header's size, already
// within the bounds); false, `rgba` left empty, for SDL_image to decode it.
bool decodePlainPng(const uint8_t* data, size_t size, int w, int h, std::vector<uint8_t>& rgba) {
    if (w <= 0 || h <= 0 || !plainPngChannels(data, size)) return false;
    rgba.resize(size_t(w) * size_t(h) * 4);
    std::vector<png_bytep> rows(size_t(h), nullptr);
    PngSource source{data, size, 0};
    if (readPlainPng(&source, w, h, rgba.data(), rows.data())) return true;
    rgba.clear();
    rgba.shrink_to_fit();
    return false;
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
        if (format == ImageFormat::PNG && decodePlainPng(data, size, w, h, rgba)) {
            width = w;
            height = h;
            return true;
        }
        const ImageApi* img = sdlImage(error);
        if (!img) {
            failed = Step::Decode;
            return false;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
        if (!rw) {
            failed = Step::Read;
            error = SDL_GetError();
            return false;
        }
        SDL_Surface* s = img->LoadTyped_RW(rw, 1, Image::formatName(format));
        if (!s) {
            failed = Step::Decode;
            error = SDL_GetError();
            return false;
        }
        bool copied = copyRgbaRows(s, width, height, rgba, error, limits);
        SDL_FreeSurface(s);
        if (!copied) failed = error.rfind("over the bound", 0) == 0 ? Step::Bound : Step::Convert;
        return copied;
    }

    bool encodePNG(int width, int height, const uint8_t* rgb, size_t stride, std::vector<uint8_t>& png,
                   std::string& error) override {
        const ImageApi* img = sdlImage(error);
        if (!img) return false;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgb), width, height, 24, int(stride),
                                                            SDL_PIXELFORMAT_RGB24);
        if (!s) {
            error = SDL_GetError();
            return false;
        }
        png.clear();
        SDL_RWops* out = growingMemoryWriter(png);
        int rc = out ? img->SavePNG_RW(s, out, 1) : -1;
        SDL_FreeSurface(s);
        if (rc != 0) {
            error = SDL_GetError();
            png.clear();
            return false;
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<ImageCodec> makeImageCodec() { return std::make_unique<SdlImageCodec>(); }

}  // namespace pel::sdl
