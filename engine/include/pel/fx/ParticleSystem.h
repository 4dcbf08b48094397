// Particle effects read from ".plist" emitter files (XML property lists).
//
// Keys read: duration (-1 = forever), maxParticles, emissionRate (absent:
// maxParticles / particleLifespan), particleLifespan(+Variance),
// angle(+Variance; degrees, 90 = up), speed(+Variance), gravityx/gravityy,
// sourcePositionVariancex/y, startParticleSize(+Variance),
// finishParticleSize(+Variance; -1 = the start size), rotationStart/End
// (+Variance; degrees clockwise), startColor/startColorVariance/finishColor/
// finishColorVariance + Red/Green/Blue/Alpha (0..1), blendAdditive, and
// textureFileName (looked up next to the plist first, then by the asset
// lookup). Variances spread a value by ±variance, uniformly.
//
// Particles live in the system's own space: the emitter sits at the node's
// position in its parent, and particles start within ±posVar of it. The
// system steps from scheduleUpdate, so it pauses off stage and stops on
// cleanup. Its random numbers come from its own seeded generator, so the
// same effect looks the same in every run.
//
// Every number is checked as it is read: a value that is not finite is
// rejected (logged, the key's default used), one out of its key's range is
// brought into it (logged); maxParticles is at most kMaxParticles.
//
// A missing or broken plist, or one without particles, logs a line and gives
// an empty system that shows nothing (never null). A finite system removes itself from its
// parent when it has finished and its last particle has died (switchable).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pel/base/RefPtr.h"
#include "pel/render/Renderer.h"
#include "pel/scene/Node.h"

namespace pel {

struct PlistValue;
class Texture;

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;
    static constexpr unsigned kMaxParticles = 10000;
    static constexpr float kMaxLifespan = 3600;        // seconds
    static constexpr float kMinParticleLife = 0.001f;  // shorter ones are not emitted
    static constexpr float kMaxEmissionRate = 100000;  // per second

    static ParticleSystem* create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);
    // `folder` (ending in '/') is where textureFileName is looked for first.
    bool initWithDictionary(const PlistValue& dict, const std::string& folder);

    // False for a system whose file could not be read or parsed.
    bool isLoaded() const { return loaded_; }

    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    void setBlendAdditive(bool on) { additive_ = on; }
    bool isBlendAdditive() const { return additive_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setTotalParticles(unsigned n);  // at most kMaxParticles
    unsigned getTotalParticles() const { return maxParticles_; }
    void setPosVar(const Vec2& v) { posVar_ = v; }
    const Vec2& getPosVar() const { return posVar_; }
    void setGravity(const Vec2& g) { gravity_ = g; }
    const Vec2& getGravity() const { return gravity_; }
    float getLife() const { return life_; }
    float getStartSize() const { return startSize_; }
    float getEndSize() const { return endSize_; }
    const Color4F& getStartColor() const { return startColor_; }
    const Color4F& getEndColor() const { return endColor_; }

    // Stops emitting (live particles finish their lives) / starts over.
    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    unsigned getParticleCount() const { return unsigned(particles_.size()); }
    float getElapsed() const { return elapsed_; }

    // Restarts the random sequence (the default seed is the same for all).
    void setSeed(uint32_t seed) { rng_ = seed ? seed : 1u; }

    void onEnter() override;
    void cleanup() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ParticleSystem();

    struct Particle {
        Vec2 pos, vel;
        float life = 0, size = 0, deltaSize = 0, rot = 0, deltaRot = 0;
        Color4F color, deltaColor;
    };
    void emitOne();
    float randomMinus1To1();

    bool loaded_ = false;
    bool active_ = false;
    bool autoRemove_ = true;
    bool updateScheduled_ = false;
    bool additive_ = false;
    float duration_ = kDurationInfinity;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    unsigned maxParticles_ = 0;
    float emissionRate_ = 0;
    float life_ = 1, lifeVar_ = 0;
    float angle_ = 90, angleVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    Vec2 gravity_, posVar_;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = -1, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Color4F startColor_, startColorVar_, endColor_, endColorVar_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    uint32_t rng_ = 0x2545F491u;
};

}  // namespace pel
