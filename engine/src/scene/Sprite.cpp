#include "pel/scene/Sprite.h"

#include "pel/base/Log.h"
#include "pel/media/Texture.h"
#include "pel/scene/Director.h"

namespace pel {

Sprite::Sprite() { Node::setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite* Sprite::create() {
    auto* s = new Sprite();
    s->init();
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    s->initWithFile(file);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* s = new Sprite();
    s->initWithTexture(texture);
    s->autorelease();
    return s;
}

bool Sprite::initWithFile(const std::string& file) {
    init();
    Texture* t = TextureCache::getInstance()->addImage(file);
    if (!t) {
        log("Sprite: cannot show %s (empty sprite)", file.c_str());
        return false;
    }
    setTexture(t);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    init();
    setTexture(texture);
    return texture != nullptr;
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    if (texture) {
        rect_ = Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
        setContentSize(texture->getContentSize());
    } else {
        rect_ = Rect();
        setContentSize(Size());
    }
}

void Sprite::setTexture(const std::string& file) {
    Texture* t = TextureCache::getInstance()->addImage(file);
    if (!t) log("Sprite: cannot show %s (keeping the current picture)", file.c_str());
    else setTexture(t);
}

void Sprite::setTextureRect(const Rect& pixels) {
    rect_ = pixels;
    float f = Director::getInstance()->getContentScaleFactor();
    if (f <= 0) f = 1;
    setContentSize(Size(pixels.size.width / f, pixels.size.height / f));
}

void Sprite::draw(Renderer& renderer, const AffineTransform& m) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0 || opacity_ == 0) return;
    // m.apply() of the four corners, with the products shared (same sums,
    // same results).
    const float w = getContentSize().width, h = getContentSize().height;
    const float aw = m.a * w, bw = m.b * w, ch = m.c * h, dh = m.d * h;
    Quad q{{m.tx, m.ty}, {aw + m.tx, bw + m.ty}, {ch + m.tx, dh + m.ty}, {aw + ch + m.tx, bw + dh + m.ty}};
    if (flipX_) { std::swap(q.bl, q.br); std::swap(q.tl, q.tr); }
    if (flipY_) { std::swap(q.bl, q.tl); std::swap(q.br, q.tr); }
    renderer.drawTexture(texture_.get(), rect_, q, Color4B(color_.r, color_.g, color_.b, opacity_), blend_);
}

}  // namespace pel
