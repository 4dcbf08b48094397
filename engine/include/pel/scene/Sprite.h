// A textured rectangle. Its content size is the texture's size in points;
// its anchor defaults to the centre. Tint and opacity multiply the picture.
#pragma once

#include <string>

#include "pel/render/Renderer.h"
#include "pel/scene/Node.h"

namespace pel {

class Texture;

class Sprite : public Node {
public:
    // A missing file logs and gives an empty sprite (size 0, draws nothing),
    // never null, so scenes keep working with a broken asset.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* create();

    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture* texture);

    // Switches the picture; content size follows the new texture.
    void setTexture(Texture* texture);
    void setTexture(const std::string& file);
    Texture* getTexture() const { return texture_.get(); }

    // Frame animations: show another whole texture as the current frame.
    void setDisplayFrame(Texture* frame) { setTexture(frame); }
    bool isFrameDisplayed(Texture* frame) const { return texture_.get() == frame; }

    // Shows only a region of the texture (pixels, origin top-left of the
    // picture); the content size follows the region. A new texture resets it.
    void setTextureRect(const Rect& pixels);
    const Rect& getTextureRect() const { return rect_; }

    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setBlendMode(BlendMode m) { blend_ = m; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite();
    RefPtr<Texture> texture_;
    Rect rect_;  // region of the texture shown, in pixels
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace pel
