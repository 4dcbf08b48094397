// FontRasterizer on SDL_ttf: blended (anti-aliased) UTF-8 rendering.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <utility>

#include "SdlBackends.h"
#include "SdlSurfaces.h"
#include "pel/ui/FontRasterizer.h"
#include "pel/ui/Label.h"

namespace pel::sdl {

namespace {

class SdlFontRasterizer : public FontRasterizer {
public:
    ~SdlFontRasterizer() override {
        if (TTF_WasInit())
            for (auto& kv : fonts_) TTF_CloseFont(kv.second);
    }

    Result render(const std::string& fontFile, int pixelSize, const std::string& text, bool wrap, float wrapWidth,
                  TextHAlignment align) override {
        Result r;
        if (!TTF_WasInit() && TTF_Init() != 0) return failed(Result::Status::NoRenderer, r);
        TTF_Font* font = open(fontFile, pixelSize);
        if (!font) return failed(Result::Status::FontFailed, r);
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = nullptr;
        if (wrap) {
            TTF_SetFontWrappedAlign(font, align == TextHAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                          : align == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                           : TTF_WRAPPED_ALIGN_LEFT);
            s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(wrapWidth));
        } else {
            s = TTF_RenderUTF8_Blended(font, text.c_str(), white);
        }
        if (!s) return failed(Result::Status::RenderFailed, r);
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        // Text the game draws is its own, not a picture from outside: SDL_ttf
        // has made the surface already, the copy is its size again.
        const PictureLimits ownText{INT32_MAX, UINT64_MAX};
        bool copied = copyRgbaRows(s, w, h, rgba, r.error, ownText);
        SDL_FreeSurface(s);
        if (copied) {
            r.image = Image::create(w, h);
            std::copy(rgba.begin(), rgba.end(), r.image->getData());
        }
        return r;
    }

private:
    static Result& failed(Result::Status status, Result& r) {
        r.status = status;
        r.error = TTF_GetError();
        return r;
    }

    // Open fonts by (file, pixel size), kept while this rasterizer lives.
    TTF_Font* open(const std::string& path, int size) {
        auto key = std::make_pair(path, size);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(path.c_str(), size);
        if (f) fonts_[key] = f;
        return f;
    }

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace

std::unique_ptr<FontRasterizer> makeFontRasterizer() { return std::make_unique<SdlFontRasterizer>(); }

}  // namespace pel::sdl
