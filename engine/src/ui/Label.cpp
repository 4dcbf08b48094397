#include "pel/ui/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "media/AssetLookup.h"
#include "pel/base/Log.h"
#include "pel/media/Image.h"
#include "pel/media/Texture.h"
#include "pel/render/Renderer.h"

namespace pel {

namespace {

const char* kBundledFont = "fonts/Roboto-Bold.ttf";
const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool hasFontExtension(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (auto& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// Open fonts by (file, pixel size); they live for the process.
TTF_Font* openFont(const std::string& path, int size) {
    // Never destroyed: fonts stay open until the process ends.
    static auto& fonts = *new std::map<std::pair<std::string, int>, TTF_Font*>();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("Label: cannot start the font renderer: %s", TTF_GetError());
        return nullptr;
    }
    auto key = std::make_pair(path, size);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) {
        log("Label: cannot open font %s: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    fonts[key] = f;
    return f;
}

}  // namespace

std::string Label::fontFileForName(const std::string& fontName) {
    return hasFontExtension(fontName) ? fontName : std::string(kBundledFont);
}

Label::Label() { anchor_ = Vec2(0.5f, 0.5f); }

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    auto* l = new Label();
    l->initWithString(text, fontName, fontSize, dimensions, h, v);
    l->autorelease();
    return l;
}

bool Label::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    init();
    text_ = text;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = h;
    vAlign_ = v;
    initialised_ = true;
    setFontName(fontName);  // renders
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_ && initialised_) return;
    text_ = text;
    render();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    render();
}

void Label::setFontName(const std::string& name) {
    fontName_ = name;
    std::string file = fontFileForName(name);
    fontPath_ = media::findAsset(file);
    if (fontPath_.empty()) {
        log("Label: font %s not found (%s); using %s", name.c_str(), file.c_str(), kFallbackFont);
        fontPath_ = kFallbackFont;
    }
    render();
}

void Label::setDimensions(const Size& d) {
    if (d == dimensions_) return;
    dimensions_ = d;
    render();
}

void Label::setHorizontalAlignment(TextHAlignment a) {
    if (a == hAlign_) return;
    hAlign_ = a;
    render();
}

void Label::setVerticalAlignment(TextVAlignment a) {
    if (a == vAlign_) return;
    vAlign_ = a;
    render();
}

void Label::render() {
    if (!initialised_) return;
    texture_ = nullptr;
    Size textSize;
    int px = std::max(1, int(std::lround(fontSize_)));
    TTF_Font* font = text_.empty() ? nullptr : openFont(fontPath_, px);
    if (font) {
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = nullptr;
        bool wrap = dimensions_.width > 0 || text_.find('\n') != std::string::npos;
        if (wrap) {
            TTF_SetFontWrappedAlign(font, hAlign_ == TextHAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                          : hAlign_ == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                             : TTF_WRAPPED_ALIGN_LEFT);
            s = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white,
                                               Uint32(std::max(0.0f, dimensions_.width)));
        } else {
            s = TTF_RenderUTF8_Blended(font, text_.c_str(), white);
        }
        if (!s) {
            log("Label: cannot render \"%s\": %s", text_.c_str(), TTF_GetError());
        } else {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
            if (rgba) {
                Image* img = Image::create(rgba->w, rgba->h);
                SDL_LockSurface(rgba);
                for (int y = 0; y < rgba->h; ++y)
                    std::memcpy(img->getData() + size_t(y) * rgba->w * 4,
                                static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                                size_t(rgba->w) * 4);
                SDL_UnlockSurface(rgba);
                SDL_FreeSurface(rgba);
                texture_ = Texture::createWithImage(img);
                texture_->setPath("label:" + text_);
                textSize = Size(float(img->getWidth()), float(img->getHeight()));
            }
        }
    }
    bool boxed = dimensions_.width > 0 || dimensions_.height > 0;
    Size box = textSize;
    if (boxed) {
        if (dimensions_.width > 0) box.width = dimensions_.width;
        if (dimensions_.height > 0) box.height = dimensions_.height;
    }
    setContentSize(box);
}

void Label::draw(Renderer& renderer, const AffineTransform& m) {
    if (!texture_ || opacity_ == 0) return;
    float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
    float W = size_.width, H = size_.height;
    // Text rectangle inside the content box (y up).
    float x = 0, y = 0;
    if (hAlign_ == TextHAlignment::Center) x = (W - tw) * 0.5f;
    else if (hAlign_ == TextHAlignment::Right) x = W - tw;
    if (vAlign_ == TextVAlignment::Top) y = H - th;
    else if (vAlign_ == TextVAlignment::Center) y = (H - th) * 0.5f;
    x = std::round(x);
    y = std::round(y);
    // Text that overflows the box is cut at its edges.
    float x0 = std::max(x, 0.0f), x1 = std::min(x + tw, W);
    float y0 = std::max(y, 0.0f), y1 = std::min(y + th, H);
    if (x1 <= x0 || y1 <= y0) return;
    Rect src(x0 - x, (y + th) - y1, x1 - x0, y1 - y0);  // texture rows run top-down
    Quad q{m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x0, y1}), m.apply({x1, y1})};
    renderer.drawTexture(texture_.get(), src, q, Color4B(color_.r, color_.g, color_.b, opacity_),
                         BlendMode::Alpha);
}

}  // namespace pel
