#include "pel/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "media/AssetLookup.h"
#include "pel/base/Log.h"
#include "pel/fx/PropertyList.h"
#include "pel/media/Image.h"
#include "pel/media/Texture.h"

namespace pel {

namespace {

const float kDegToRad = 0.0174532925f;

// A soft white dot, used when an emitter's texture cannot be found.
Texture* defaultParticleTexture() {
    static Texture* tex = nullptr;  // kept for the process
    if (!tex) {
        const int n = 32;
        Image* img = Image::create(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f - n / 2.0f) / (n / 2.0f), dy = (y + 0.5f - n / 2.0f) / (n / 2.0f);
                float a = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
                img->setPixel(x, y, Color4B(255, 255, 255, uint8_t(std::lround(a * a * 255))));
            }
        tex = Texture::createWithImage(img);
        tex->setPath("particle:default-dot");
        tex->retain();
    }
    return tex;
}

// Reads an emitter's numbers key by key: a value that is not finite (or not
// finite as a float) is rejected with a log line and the key's default used;
// a value outside the key's range is brought into it, also logged.
class EmitterValues {
public:
    explicit EmitterValues(const PlistValue& d) : d_(d) {}

    float get(const std::string& key, float def, float lo = -kLimit, float hi = kLimit) const {
        double v = d_.number(key, def);
        if (!std::isfinite(float(v))) {
            log("ParticleSystem: %s is %g, not a finite number; using %g", key.c_str(), v, double(def));
            return def;
        }
        if (v < lo || v > hi) {
            float in = float(std::min(double(hi), std::max(double(lo), v)));
            log("ParticleSystem: %s %g is out of range [%g, %g]; using %g", key.c_str(), v, double(lo), double(hi),
                double(in));
            return in;
        }
        return float(v);
    }
    Color4F color(const std::string& prefix, const Color4F& def) const {
        return Color4F{get(prefix + "Red", def.r, -kColorLimit, kColorLimit),
                       get(prefix + "Green", def.g, -kColorLimit, kColorLimit),
                       get(prefix + "Blue", def.b, -kColorLimit, kColorLimit),
                       get(prefix + "Alpha", def.a, -kColorLimit, kColorLimit)};
    }

    // Far beyond any effect on a screen, small enough that sums and products
    // of a few such values stay finite.
    static constexpr float kLimit = 1e6f;
    static constexpr float kColorLimit = 100;

private:
    const PlistValue& d_;
};

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

}  // namespace

ParticleSystem::ParticleSystem() { Node::setAnchorPoint(Vec2(0.5f, 0.5f)); }

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    p->initWithFile(plistFile);
    p->autorelease();
    return p;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    init();
    std::string full = media::assetFullPath(plistFile);
    std::vector<uint8_t> bytes;
    if (full.empty() || !media::readWholeFile(full, bytes)) {
        log("ParticleSystem: cannot read %s; the effect shows nothing", plistFile.c_str());
        return false;
    }
    PlistValue root;
    std::string err;
    if (!parsePropertyList(std::string(bytes.begin(), bytes.end()), root, &err)) {
        log("ParticleSystem: %s is not a property list: %s; the effect shows nothing", plistFile.c_str(),
            err.c_str());
        return false;
    }
    if (root.type != PlistValue::Type::Dict) {
        log("ParticleSystem: %s does not hold a dictionary; the effect shows nothing", plistFile.c_str());
        return false;
    }
    return initWithDictionary(root, media::folderOf(full));
}

bool ParticleSystem::initWithDictionary(const PlistValue& d, const std::string& folder) {
    const EmitterValues v(d);
    float maxP = v.get("maxParticles", 0, 0, float(kMaxParticles));
    life_ = v.get("particleLifespan", 0, 0, kMaxLifespan);
    if (!(maxP >= 1) || !(life_ > 0)) {
        log("ParticleSystem: emitter without particles or lifespan (maxParticles %g, particleLifespan %g)",
            double(maxP), double(life_));
        return false;
    }
    maxParticles_ = unsigned(maxP);
    lifeVar_ = v.get("particleLifespanVariance", 0, -kMaxLifespan, kMaxLifespan);
    duration_ = v.get("duration", kDurationInfinity);
    emissionRate_ = v.get("emissionRate", float(maxParticles_) / life_, 0, kMaxEmissionRate);
    angle_ = v.get("angle", 90);
    angleVar_ = v.get("angleVariance", 0);
    speed_ = v.get("speed", 0);
    speedVar_ = v.get("speedVariance", 0);
    gravity_ = Vec2(v.get("gravityx", 0), v.get("gravityy", 0));
    posVar_ = Vec2(v.get("sourcePositionVariancex", 0), v.get("sourcePositionVariancey", 0));
    startSize_ = v.get("startParticleSize", 0);
    startSizeVar_ = v.get("startParticleSizeVariance", 0);
    endSize_ = v.get("finishParticleSize", -1);
    endSizeVar_ = v.get("finishParticleSizeVariance", 0);
    startSpin_ = v.get("rotationStart", 0);
    startSpinVar_ = v.get("rotationStartVariance", 0);
    endSpin_ = v.get("rotationEnd", startSpin_);
    endSpinVar_ = v.get("rotationEndVariance", 0);
    startColor_ = v.color("startColor", Color4F{1, 1, 1, 1});
    startColorVar_ = v.color("startColorVariance", Color4F{0, 0, 0, 0});
    endColor_ = v.color("finishColor", startColor_);
    endColorVar_ = v.color("finishColorVariance", Color4F{0, 0, 0, 0});
    additive_ = d.boolean("blendAdditive", d.number("blendFuncDestination", 771) == 1);

    std::string texName = d.string("textureFileName");
    Texture* tex = nullptr;
    if (!texName.empty()) {
        std::string beside = media::findAsset(folder + texName);
        tex = TextureCache::getInstance()->addImage(beside.empty() ? texName : beside);
    }
    if (!tex) {
        log("ParticleSystem: texture \"%s\" not found; using a plain dot", texName.c_str());
        tex = defaultParticleTexture();
    }
    texture_ = tex;
    particles_.reserve(maxParticles_);
    loaded_ = true;
    active_ = true;
    return true;
}

void ParticleSystem::setTexture(Texture* texture) { texture_ = texture; }

void ParticleSystem::setTotalParticles(unsigned n) {
    maxParticles_ = std::min(n, kMaxParticles);
    if (particles_.size() > n) particles_.resize(n);
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    if (!loaded_) return;
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (!updateScheduled_) {
        scheduleUpdate();
        updateScheduled_ = true;
    }
}

void ParticleSystem::cleanup() {
    Node::cleanup();
    updateScheduled_ = false;
}

float ParticleSystem::randomMinus1To1() {
    // xorshift32: small, fast and the same on every machine.
    uint32_t x = rng_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rng_ = x;
    return float(x >> 8) / float(1u << 23) - 1.0f;  // [-1, 1)
}

void ParticleSystem::emitOne() {
    Particle p;
    p.life = std::max(0.0f, life_ + lifeVar_ * randomMinus1To1());
    // Shorter than any frame; its per-second changes could overflow.
    if (p.life < kMinParticleLife) return;
    p.pos = Vec2(posVar_.x * randomMinus1To1(), posVar_.y * randomMinus1To1());
    float a = (angle_ + angleVar_ * randomMinus1To1()) * kDegToRad;
    float sp = speed_ + speedVar_ * randomMinus1To1();
    p.vel = Vec2(std::cos(a) * sp, std::sin(a) * sp);
    float s0 = std::max(0.0f, startSize_ + startSizeVar_ * randomMinus1To1());
    float s1 = endSize_ < 0 ? s0 : std::max(0.0f, endSize_ + endSizeVar_ * randomMinus1To1());
    p.size = s0;
    p.deltaSize = (s1 - s0) / p.life;
    float r0 = startSpin_ + startSpinVar_ * randomMinus1To1();
    float r1 = endSpin_ + endSpinVar_ * randomMinus1To1();
    p.rot = r0;
    p.deltaRot = (r1 - r0) / p.life;
    Color4F c0{clamp01(startColor_.r + startColorVar_.r * randomMinus1To1()),
               clamp01(startColor_.g + startColorVar_.g * randomMinus1To1()),
               clamp01(startColor_.b + startColorVar_.b * randomMinus1To1()),
               clamp01(startColor_.a + startColorVar_.a * randomMinus1To1())};
    Color4F c1{clamp01(endColor_.r + endColorVar_.r * randomMinus1To1()),
               clamp01(endColor_.g + endColorVar_.g * randomMinus1To1()),
               clamp01(endColor_.b + endColorVar_.b * randomMinus1To1()),
               clamp01(endColor_.a + endColorVar_.a * randomMinus1To1())};
    p.color = c0;
    p.deltaColor = Color4F{(c1.r - c0.r) / p.life, (c1.g - c0.g) / p.life, (c1.b - c0.b) / p.life,
                           (c1.a - c0.a) / p.life};
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (!loaded_) return;
    if (active_ && emissionRate_ > 0) {
        float interval = 1.0f / emissionRate_;
        if (particles_.size() < maxParticles_) emitCounter_ += dt;
        while (particles_.size() < maxParticles_ && emitCounter_ >= interval) {
            emitOne();
            emitCounter_ -= interval;
        }
        if (particles_.size() >= maxParticles_) emitCounter_ = std::min(emitCounter_, interval);
    }
    if (active_) {
        elapsed_ += dt;
        if (duration_ >= 0 && elapsed_ >= duration_) active_ = false;
    }
    size_t alive = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) continue;
        p.vel += gravity_ * dt;
        p.pos += p.vel * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rot += p.deltaRot * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        particles_[alive++] = p;
    }
    particles_.resize(alive);
    if (!active_ && particles_.empty() && autoRemove_ && parent_) {
        // The parent may hold the last reference; stay alive through the call.
        RefPtr<ParticleSystem> keep(this);
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& m) {
    if (!texture_ || particles_.empty() || opacity_ == 0) return;
    Rect src(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh()));
    BlendMode blend = additive_ ? BlendMode::Additive : BlendMode::Alpha;
    float nodeA = opacity_ / 255.0f;
    for (const Particle& p : particles_) {
        float h = p.size * 0.5f;
        if (h <= 0) continue;
        Color4B c(uint8_t(std::lround(clamp01(p.color.r) * color_.r)),
                  uint8_t(std::lround(clamp01(p.color.g) * color_.g)),
                  uint8_t(std::lround(clamp01(p.color.b) * color_.b)),
                  uint8_t(std::lround(clamp01(p.color.a) * nodeA * 255)));
        if (c.a == 0) continue;
        // Rotation is clockwise in a y-up space.
        float r = -p.rot * kDegToRad, cs = std::cos(r) * h, sn = std::sin(r) * h;
        Vec2 ax(cs, sn), ay(-sn, cs);
        Quad q{m.apply(p.pos - ax - ay), m.apply(p.pos + ax - ay), m.apply(p.pos - ax + ay),
               m.apply(p.pos + ax + ay)};
        renderer.drawTexture(texture_.get(), src, q, c, blend);
    }
}

}  // namespace pel
