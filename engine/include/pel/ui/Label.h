// A text node drawn from a TrueType font (by the platform's FontRasterizer).
//
// The text is rendered white into a texture once per change and tinted with
// the node's colour and opacity when drawn. Sizes are in points, and points
// are pixels: the font renders at the given size. The content size is the
// rendered text's size, or the given dimensions, inside which the text is
// placed by the horizontal and vertical alignment (and wrapped to the width).
//
// Font names: a name ending in .ttf/.otf is a file found by the asset lookup;
// any other name ("Arial", "Marker Felt", "Helvetica") is a system font name
// and uses the bundled "fonts/Roboto-Bold.ttf". A font that cannot be found
// logs a line and falls back to that bundled font.
#pragma once

#include <string>

#include "pel/base/RefPtr.h"
#include "pel/scene/Node.h"

namespace pel {

class Texture;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions, TextHAlignment hAlignment,
                         TextVAlignment vAlignment = TextVAlignment::Top);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
        return create(text, fontFile, fontSize);
    }
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment h, TextVAlignment v);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    // (0, 0) = as large as the text.
    void setDimensions(const Size& d);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    // An outline around the glyphs, `width` points wide, in `colour` (at the
    // label's opacity): the text drawn again around itself, under the text.
    // A width of 0 (the default) draws none.
    void setOutline(const Color3B& colour, float width);
    const Color3B& getOutlineColor() const { return outlineColor_; }
    float getOutlineWidth() const { return outlineWidth_; }

    // The rendered (white) text; null for an empty string.
    Texture* getTexture() const { return texture_.get(); }
    // The font file in use after name resolution and fallback.
    const std::string& getFontPath() const { return fontPath_; }
    // The font file a name resolves to (without the fallback for missing files).
    static std::string fontFileForName(const std::string& fontName);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label();
    void render();

    std::string text_;
    std::string fontName_;
    std::string fontPath_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    RefPtr<Texture> texture_;
    bool initialised_ = false;
    Color3B outlineColor_ = Color3B(0, 0, 0);
    float outlineWidth_ = 0;
};

}  // namespace pel
