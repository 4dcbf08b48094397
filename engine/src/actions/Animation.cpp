#include "pel/actions/Animation.h"

#include <algorithm>
#include <cmath>

#include "pel/actions/ActionInterval.h"
#include "pel/base/Log.h"
#include "pel/media/Texture.h"
#include "pel/scene/Sprite.h"

namespace pel {

// --- Animation -------------------------------------------------------------------------------

Animation* Animation::create() {
    Animation* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithFrames(const std::vector<Texture*>& frames, float delayPerFrame,
                                       unsigned loops) {
    Animation* a = create();
    for (Texture* t : frames) a->addFrame(t);
    a->setDelayPerUnit(delayPerFrame);
    a->setLoops(loops);
    return a;
}

Animation* Animation::createWithFiles(const std::vector<std::string>& files, float delayPerFrame,
                                      unsigned loops) {
    Animation* a = create();
    for (const std::string& f : files) a->addFrameWithFile(f);
    a->setDelayPerUnit(delayPerFrame);
    a->setLoops(loops);
    return a;
}

void Animation::addFrame(Texture* frame) {
    if (!frame) {
        log("Animation: null frame skipped");
        return;
    }
    frames_.emplace_back(frame);
}

void Animation::addFrameWithFile(const std::string& file) {
    Texture* t = TextureCache::getInstance()->addImage(file);
    if (!t) {
        log("Animation: frame \"%s\" did not load; skipped", file.c_str());
        return;
    }
    frames_.emplace_back(t);
}

Animation* Animation::clone() const {
    Animation* a = create();
    a->frames_ = frames_;
    a->delay_ = delay_;
    a->loops_ = loops_;
    a->restore_ = restore_;
    return a;
}

// --- Animate ---------------------------------------------------------------------------------

int Animate::frameIndexAt(float t, int frames, unsigned loops) {
    if (frames <= 0) return -1;
    if (t >= 1) return frames - 1;
    if (!(t > 0)) return 0;
    const double inLoop = static_cast<double>(t) * (loops == 0 ? 1 : loops);
    const double frac = inLoop - std::floor(inLoop);
    const int k = static_cast<int>(frac * frames);
    return std::min(std::max(k, 0), frames - 1);
}

Animate* Animate::create(Animation* animation) {
    Animate* a = new Animate();
    if (!animation) {
        log("Animate: no animation; nothing to show");
        animation = Animation::create();
    }
    a->animation_ = animation;
    a->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    a->autorelease();
    return a;
}

Animate* Animate::clone() const { return create(animation_->clone()); }

Animate* Animate::reverse() const {
    Animation* r = animation_->clone();
    std::vector<Texture*> frames;
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it)
        frames.push_back(it->get());
    Animation* rev = Animation::createWithFrames(frames, r->getDelayPerUnit(), r->getLoops());
    rev->setRestoreOriginalFrame(r->getRestoreOriginalFrame());
    return create(rev);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    shown_ = -1;
    original_ = nullptr;
    if (!sprite_) {
        if (target) log("Animate: the target is not a sprite; nothing to show");
        return;
    }
    original_ = sprite_->getTexture();
}

void Animate::stop() {
    if (sprite_ && target_ && animation_->getRestoreOriginalFrame()) {
        sprite_->setDisplayFrame(original_.get());
    }
    sprite_ = nullptr;
    original_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!sprite_ || !target_) return;
    const auto& frames = animation_->getFrames();
    const int k = frameIndexAt(t, static_cast<int>(frames.size()), animation_->getLoops());
    if (k < 0 || k == shown_) return;
    shown_ = k;
    sprite_->setDisplayFrame(frames[static_cast<size_t>(k)].get());
}

}  // namespace pel
