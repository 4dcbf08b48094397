// FontRasterizer on SDL_ttf: blended (anti-aliased) UTF-8 rendering.
// SDL_ttf is opened, not linked: it and what it links (FreeType, HarfBuzz,
// GLib, ...) load with the first text drawn, which the first frame has none of.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <utility>

#include "../SharedLibrary.h"
#include "SdlBackends.h"
#include "SdlSurfaces.h"
#include "pel/ui/FontRasterizer.h"
#include "pel/ui/Label.h"

namespace pel::sdl {

namespace {

// SDL_ttf's functions this rasterizer calls.
struct TtfApi {
    decltype(&TTF_Init) Init;
    decltype(&TTF_Quit) Quit;
    decltype(&TTF_OpenFont) OpenFont;
    decltype(&TTF_CloseFont) CloseFont;
    decltype(&TTF_SetFontWrappedAlign) SetFontWrappedAlign;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped;
};

struct LoadedTtf {
    explicit LoadedTtf(const std::string& name) : lib(name) {
        lib.bind(api.Init, "TTF_Init");
        lib.bind(api.Quit, "TTF_Quit");
        lib.bind(api.OpenFont, "TTF_OpenFont");
        lib.bind(api.CloseFont, "TTF_CloseFont");
        lib.bind(api.SetFontWrappedAlign, "TTF_SetFontWrappedAlign");
        lib.bind(api.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
        lib.bind(api.RenderUTF8_Blended_Wrapped, "TTF_RenderUTF8_Blended_Wrapped");
    }
    backends::SharedLibrary lib;
    TtfApi api{};
};

class SdlFontRasterizer : public FontRasterizer {
public:
    explicit SdlFontRasterizer(std::string library) : library_(std::move(library)) {}
    // Its fonts close, then its hold on SDL_ttf ends (TTF_Init and TTF_Quit
    // count: another rasterizer's fonts stay usable).
    ~SdlFontRasterizer() override {
        if (!ttf_) return;
        for (auto& kv : fonts_) ttf_->CloseFont(kv.second);
        ttf_->Quit();
    }

    Result render(const std::string& fontFile, int pixelSize, const std::string& text, bool wrap, float wrapWidth,
                  TextHAlignment align) override {
        Result r;
        if (!start(r.error)) {
            r.status = Result::Status::NoRenderer;
            return r;
        }
        const TtfApi& ttf = *ttf_;
        TTF_Font* font = open(fontFile, pixelSize);
        if (!font) return failed(Result::Status::FontFailed, r);
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = nullptr;
        if (wrap) {
            ttf.SetFontWrappedAlign(font, align == TextHAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                          : align == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                           : TTF_WRAPPED_ALIGN_LEFT);
            s = ttf.RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(wrapWidth));
        } else {
            s = ttf.RenderUTF8_Blended(font, text.c_str(), white);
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

    // Opens SDL_ttf and starts it, once; false with the reason otherwise.
    bool start(std::string& error) {
        if (ttf_) return true;
        const LoadedTtf& loaded = backends::loadOnce<LoadedTtf>(library_);
        if (!loaded.lib.loaded()) {
            error = loaded.lib.error();
            return false;
        }
        if (loaded.api.Init() != 0) {
            error = TTF_GetError();
            return false;
        }
        ttf_ = &loaded.api;
        return true;
    }

    // Open fonts by (file, pixel size), kept while this rasterizer lives.
    TTF_Font* open(const std::string& path, int size) {
        auto key = std::make_pair(path, size);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        TTF_Font* f = ttf_->OpenFont(path.c_str(), size);
        if (f) fonts_[key] = f;
        return f;
    }

    const std::string library_;
    const TtfApi* ttf_ = nullptr;  // once started
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace

std::unique_ptr<FontRasterizer> makeFontRasterizer(const std::string& library) {
    return std::make_unique<SdlFontRasterizer>(library);
}

}  // namespace pel::sdl
