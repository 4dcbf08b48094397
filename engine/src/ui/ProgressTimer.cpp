#include "pel/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pel/base/Log.h"
#include "pel/media/Texture.h"
#include "pel/scene/Sprite.h"

namespace pel {

namespace {
float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
const float kTwoPi = 6.28318530718f;
}  // namespace

ProgressTimer::ProgressTimer() { Node::setAnchorPoint(Vec2(0.5f, 0.5f)); }

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    p->initWithSprite(sprite);
    p->autorelease();
    return p;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    init();
    setSprite(sprite);
    return sprite != nullptr;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Vec2& m) { midpoint_ = Vec2(clamp01(m.x), clamp01(m.y)); }
void ProgressTimer::setBarChangeRate(const Vec2& r) { rate_ = Vec2(clamp01(r.x), clamp01(r.y)); }
void ProgressTimer::setPercentage(float p) { percentage_ = std::min(100.0f, std::max(0.0f, p)); }

Rect ProgressTimer::getBarRect() const {
    float alpha = percentage_ / 100.0f;
    // Half-extent along each axis: the whole picture where the rate is 0,
    // alpha of it where the rate is 1.
    Vec2 half((1 - rate_.x + alpha * rate_.x) * 0.5f, (1 - rate_.y + alpha * rate_.y) * 0.5f);
    Vec2 lo = midpoint_ - half, hi = midpoint_ + half;
    // Keep the extent, push it back inside the picture.
    if (lo.x < 0) { hi.x -= lo.x; lo.x = 0; }
    if (hi.x > 1) { lo.x -= hi.x - 1; hi.x = 1; }
    if (lo.y < 0) { hi.y -= lo.y; lo.y = 0; }
    if (hi.y > 1) { lo.y -= hi.y - 1; hi.y = 1; }
    lo = Vec2(clamp01(lo.x), clamp01(lo.y));
    hi = Vec2(clamp01(hi.x), clamp01(hi.y));
    float W = getContentSize().width, H = getContentSize().height;
    return Rect(lo.x * W, lo.y * H, (hi.x - lo.x) * W, (hi.y - lo.y) * H);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& m) {
    if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0 || opacity_ == 0) return;
    Color3B sc = sprite_->getColor();
    Color4B color(uint8_t(sc.r * color_.r / 255), uint8_t(sc.g * color_.g / 255),
                  uint8_t(sc.b * color_.b / 255), uint8_t(sprite_->getOpacity() * opacity_ / 255));
    if (type_ == ProgressTimerType::Radial) {
        drawRadial(renderer, m, color);
        return;
    }
    Rect r = getBarRect();
    float W = getContentSize().width, H = getContentSize().height;
    if (r.size.width <= 0 || r.size.height <= 0 || W <= 0 || H <= 0) return;
    const Rect& tr = sprite_->getTextureRect();
    float fx0 = r.getMinX() / W, fx1 = r.getMaxX() / W;
    float fy0 = r.getMinY() / H, fy1 = r.getMaxY() / H;
    Rect src(tr.origin.x + fx0 * tr.size.width, tr.origin.y + (1 - fy1) * tr.size.height,
             (fx1 - fx0) * tr.size.width, (fy1 - fy0) * tr.size.height);
    Quad q{m.apply({r.getMinX(), r.getMinY()}), m.apply({r.getMaxX(), r.getMinY()}),
           m.apply({r.getMinX(), r.getMaxY()}), m.apply({r.getMaxX(), r.getMaxY()})};
    renderer.drawTexture(sprite_->getTexture(), src, q, color, sprite_->getBlendMode());
}

void ProgressTimer::drawRadial(Renderer& renderer, const AffineTransform& m, const Color4B& color) {
    float W = getContentSize().width, H = getContentSize().height;
    if (W <= 0 || H <= 0) return;
    const Rect& tr = sprite_->getTextureRect();
    float sweep = kTwoPi * percentage_ / 100.0f;
    Vec2 c = midpoint_;  // in fractions of the picture
    // Border point of the picture (fractions) in the direction `a`, measured
    // clockwise from straight up.
    auto border = [&](float a) {
        Vec2 d(std::sin(a), std::cos(a));
        float t = 1e9f;
        if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
        if (t > 1e8f) t = 0;
        return Vec2(clamp01(c.x + d.x * t), clamp01(c.y + d.y * t));
    };
    // Between consecutive angles that include the corners, the border runs
    // along one straight edge, so a fan over them is exact.
    std::vector<float> angles{0.0f, sweep};
    Vec2 corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    for (auto& k : corners) {
        float a = std::atan2(k.x - c.x, k.y - c.y);
        if (a < 0) a += kTwoPi;
        if (a > 0 && a < sweep) angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    auto toVertex = [&](Vec2 f) {
        return TexVertex{m.apply({f.x * W, f.y * H}),
                         {tr.origin.x + f.x * tr.size.width, tr.origin.y + (1 - f.y) * tr.size.height}};
    };
    std::vector<TexVertex> tris;
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        if (angles[i + 1] - angles[i] < 1e-6f) continue;
        tris.push_back(toVertex(c));
        tris.push_back(toVertex(border(angles[i])));
        tris.push_back(toVertex(border(angles[i + 1])));
    }
    if (!tris.empty())
        renderer.drawTriangles(sprite_->getTexture(), tris.data(), int(tris.size()), color,
                               sprite_->getBlendMode());
}

// --- actions -------------------------------------------------------------------

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    auto* a = new ProgressFromTo();
    a->initWithDuration(duration);
    a->from_ = from;
    a->to_ = to;
    a->autorelease();
    return a;
}
ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }
ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, from_); }
void ProgressFromTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::create(float duration, float to) {
    auto* a = new ProgressTo();
    a->initWithDuration(duration);
    a->to_ = to;
    a->autorelease();
    return a;
}
ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }
ActionInterval* ProgressTo::reverse() const {
    log("ProgressTo: no reverse; using a delay");
    return DelayTime::create(duration_);
}
void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* p = dynamic_cast<ProgressTimer*>(target)) from_ = p->getPercentage();
}
void ProgressTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace pel
