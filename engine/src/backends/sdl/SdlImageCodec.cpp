// ImageCodec on SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include "SdlBackends.h"
#include "SdlSurfaces.h"
#include "pel/media/Image.h"
#include "pel/media/ImageCodec.h"

namespace pel::sdl {

namespace {

class SdlImageCodec : public ImageCodec {
public:
    bool decode(const uint8_t* data, size_t size, ImageFormat format, int& width, int& height,
                std::vector<uint8_t>& rgba, Step& failed, std::string& error) override {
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
        bool copied = copyRgbaRows(s, width, height, rgba, error);
        SDL_FreeSurface(s);
        if (!copied) failed = Step::Convert;
        return copied;
    }

    bool savePNG(const std::string& path, int width, int height, const uint8_t* rgb, size_t stride,
                 std::string& error) override {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgb), width, height, 24, int(stride),
                                                            SDL_PIXELFORMAT_RGB24);
        if (!s) {
            error = SDL_GetError();
            return false;
        }
        int rc = IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        if (rc != 0) {
            error = IMG_GetError();
            return false;
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<ImageCodec> makeImageCodec() { return std::make_unique<SdlImageCodec>(); }

}  // namespace pel::sdl
