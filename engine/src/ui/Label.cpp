#include "pel/ui/Label.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "media/AssetLookup.h"
#include "pel/base/Log.h"
#include "pel/media/Image.h"
#include "pel/media/Texture.h"
#include "pel/platform/Backends.h"
#include "pel/render/Renderer.h"
#include "pel/ui/FontRasterizer.h"

namespace pel {

namespace {

const char* kBundledFont = "fonts/Roboto-Bold.ttf";

// Font files that exist but did not open: labels asking for them get the
// bundled font straight away (the failure was logged once).
std::set<std::string>& brokenFonts() {
    static std::set<std::string> broken;
    return broken;
}

bool hasFontExtension(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (auto& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

}  // namespace

std::string Label::fontFileForName(const std::string& fontName) {
    return hasFontExtension(fontName) ? fontName : std::string(kBundledFont);
}

Label::Label() { Node::setAnchorPoint(Vec2(0.5f, 0.5f)); }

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
        log("Label: font %s not found (%s); using %s", name.c_str(), file.c_str(), kBundledFont);
        fontPath_ = media::findAsset(kBundledFont);
    } else if (brokenFonts().count(fontPath_)) {
        fontPath_ = media::findAsset(kBundledFont);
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
    FontRasterizer* fonts = text_.empty() ? nullptr : backends::fonts();
    if (fonts) {
        int px = std::max(1, int(std::lround(fontSize_)));
        bool wrap = dimensions_.width > 0 || text_.find('\n') != std::string::npos;
        FontRasterizer::Result r =
            fonts->render(fontPath_, px, text_, wrap, std::max(0.0f, dimensions_.width), hAlign_);
        using Status = FontRasterizer::Result::Status;
        std::string bundled = media::findAsset(kBundledFont);
        if (r.status == Status::FontFailed && !bundled.empty() && bundled != fontPath_) {
            log("Label: cannot open font %s: %s; using %s", fontPath_.c_str(), r.error.c_str(), kBundledFont);
            brokenFonts().insert(fontPath_);
            fontPath_ = bundled;
            r = fonts->render(fontPath_, px, text_, wrap, std::max(0.0f, dimensions_.width), hAlign_);
        }
        switch (r.status) {
            case Status::NoRenderer: log("Label: cannot start the font renderer: %s", r.error.c_str()); break;
            case Status::FontFailed: log("Label: cannot open font %s: %s", fontPath_.c_str(), r.error.c_str()); break;
            case Status::RenderFailed: log("Label: cannot render \"%s\": %s", text_.c_str(), r.error.c_str()); break;
            case Status::Rendered: break;
        }
        if (r.image) {
            texture_ = Texture::createWithImage(r.image.get());
            texture_->setPath("label:" + text_);
            textSize = Size(float(r.image->getWidth()), float(r.image->getHeight()));
        }
    } else if (!text_.empty()) {
        log("Label: cannot start the font renderer: %s", "none on this platform");
    }
    bool boxed = dimensions_.width > 0 || dimensions_.height > 0;
    Size box = textSize;
    if (boxed) {
        if (dimensions_.width > 0) box.width = dimensions_.width;
        if (dimensions_.height > 0) box.height = dimensions_.height;
    }
    setContentSize(box);
}

void Label::setOutline(const Color3B& colour, float width) {
    outlineColor_ = colour;
    outlineWidth_ = width > 0 ? width : 0;
}

void Label::draw(Renderer& renderer, const AffineTransform& m) {
    if (!texture_ || opacity_ == 0) return;
    float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
    float W = getContentSize().width, H = getContentSize().height;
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
    if (outlineWidth_ > 0) {
        // The glyphs again, moved round a circle of the outline's width:
        // eight places for a thin outline, sixteen for a wide one.
        const int places = outlineWidth_ > 2 ? 16 : 8;
        const Color4B ink(outlineColor_.r, outlineColor_.g, outlineColor_.b, opacity_);
        for (int i = 0; i < places; ++i) {
            const float a = 6.28318530718f * float(i) / float(places);
            const float dx = outlineWidth_ * std::cos(a), dy = outlineWidth_ * std::sin(a);
            Quad o{m.apply({x0 + dx, y0 + dy}), m.apply({x1 + dx, y0 + dy}), m.apply({x0 + dx, y1 + dy}),
                   m.apply({x1 + dx, y1 + dy})};
            renderer.drawTexture(texture_.get(), src, o, ink, BlendMode::Alpha);
        }
    }
    Quad q{m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x0, y1}), m.apply({x1, y1})};
    renderer.drawTexture(texture_.get(), src, q, Color4B(color_.r, color_.g, color_.b, opacity_),
                         BlendMode::Alpha);
}

}  // namespace pel
