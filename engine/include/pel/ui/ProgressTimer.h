// A progress display that shows part of a sprite's picture.
//
// Bar type: the shown rectangle grows from the midpoint (fractions of the
// picture, (0,0) = bottom-left) along the axes whose bar change rate is 1;
// an axis with rate 0 is always shown whole. Midpoint (0,0) with rate (0,1)
// fills vertically from the bottom. Radial type: a clockwise sweep from 12
// o'clock around the midpoint. Percentage runs 0..100.
#pragma once

#include "pel/actions/ActionInterval.h"
#include "pel/base/RefPtr.h"
#include "pel/render/Renderer.h"
#include "pel/scene/Node.h"

namespace pel {

class Sprite;

enum class ProgressTimerType { Radial, Bar };

class ProgressTimer : public Node {
public:
    // A null sprite gives a timer that draws nothing.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(ProgressTimerType t) { type_ = t; }
    ProgressTimerType getType() const { return type_; }
    void setMidpoint(const Vec2& m);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& r);
    const Vec2& getBarChangeRate() const { return rate_; }
    // Clamped to 0..100.
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }

    // The part of the content box the bar shows now (bar type), in points.
    Rect getBarRect() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ProgressTimer();
    void drawRadial(Renderer& renderer, const AffineTransform& m, const Color4B& color);

    RefPtr<Sprite> sprite_;
    ProgressTimerType type_ = ProgressTimerType::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
};

// Runs a progress timer's percentage from its current value (ProgressTo) or
// from a given value (ProgressFromTo) to a target over a duration.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void update(float t) override;

protected:
    float from_ = 0, to_ = 100;
};

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float toPercentage);
    ProgressTo* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float from_ = 0, to_ = 100;
};

}  // namespace pel
