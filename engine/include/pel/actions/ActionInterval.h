// Actions that take time: movement, scale, rotation, fades, jumps, Bézier
// paths, blinking, delays, frame animation and the composites (sequence,
// spawn, repeat, repeat forever).
//
// Every factory returns an autoreleased action; clone() and reverse() do too.
// To-actions read their start value in startWithTarget and land exactly on
// their end value at update(1). By-actions add to the start value; their
// reverse() undoes them. A to-action has no real reverse: reverse() logs and
// returns a delay of the same length, so chained code keeps its timing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "pel/actions/Action.h"
#include "pel/base/Geometry.h"
#include "pel/base/RefPtr.h"

namespace pel {

class Animation;
class Sprite;
class Texture;

// The simple interval actions (move, scale, rotate, fade): each describes
// itself as an ActionLeg (the engine's own record of what such an action does
// to a node), which starts from the node and updates it.
class LegAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool describeLeg(ActionLeg& out) const override = 0;

private:
    // The started leg: its kind, and the node's value it started from and
    // ends on (x0, y0, x1, y1).
    uint8_t legKind_ = 0;
    float legSpan_[4] = {};
};

// --- movement --------------------------------------------------------------------

class MoveBy : public LegAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    bool describeLeg(ActionLeg& out) const override;
    const Vec2& getDelta() const { return delta_; }

protected:
    Vec2 delta_;
};

class MoveTo : public LegAction {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    ActionInterval* reverse() const override;
    bool describeLeg(ActionLeg& out) const override;

protected:
    Vec2 end_;
};

// --- scale -----------------------------------------------------------------------

class ScaleTo : public LegAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    ActionInterval* reverse() const override;
    bool describeLeg(ActionLeg& out) const override;

protected:
    float endX_ = 1, endY_ = 1;
};

// Multiplies the scale by a factor. The reverse divides by the same factor
// (rather than multiplying by 1/factor) so a scale-by and its reverse give
// back the start scale.
class ScaleBy : public LegAction {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    bool describeLeg(ActionLeg& out) const override;

protected:
    float fx_ = 1, fy_ = 1;
    bool divide_ = false;
};

// --- rotation (degrees, clockwise) -------------------------------------------------

// Turns the short way round to the given angle and ends on it exactly.
class RotateTo : public LegAction {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    ActionInterval* reverse() const override;
    bool describeLeg(ActionLeg& out) const override;

protected:
    float end_ = 0;
};

class RotateBy : public LegAction {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    bool describeLeg(ActionLeg& out) const override;

protected:
    float delta_ = 0;
};

// --- opacity -----------------------------------------------------------------------

// Fades from the node's opacity when it starts to the given one (0-255).
// Curves that overshoot are clamped to 0-255.
class FadeTo : public LegAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    ActionInterval* reverse() const override;
    bool describeLeg(ActionLeg& out) const override;

protected:
    uint8_t end_ = 255;
};

// Fade to fully opaque from the current opacity; reverse is FadeOut.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    ActionInterval* reverse() const override;
};

// Fade to fully transparent from the current opacity; reverse is FadeIn.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    ActionInterval* reverse() const override;
};

// --- jumps and paths ----------------------------------------------------------------

// Parabolic hops: `jumps` arcs of the given height while moving by delta.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 1;
    Vec2 start_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    JumpBy* reverse() const override;  // logs; a jump in place of the same length
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 end_;
};

// A cubic Bézier path: start, two control points, end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// Points of the cubic Bézier (a, b, c, d) at t in [0, 1].
float bezierAt(float a, float b, float c, float d, float t);

// Config relative to the start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig config_;
    Vec2 start_;
};

// Config in the parent's coordinates (absolute control points and end).
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    BezierBy* reverse() const override;  // logs; stays in place for the same length
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig absolute_;
};

// --- visibility ------------------------------------------------------------------------

// Blinks `times` times; the node gets back the visibility it had when the
// blink started when the blink ends or is stopped.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    int times_ = 1;
    bool originalVisible_ = true;
};

// --- time --------------------------------------------------------------------------------

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    bool describeLeg(ActionLeg& out) const override;
    void update(float) override {}
};

// --- composites ----------------------------------------------------------------------------

// 1/share when multiplying by it gives exactly what dividing by the share
// gives (the share is a power of two, as when a pair's parts are equally
// long), else 0.
inline float exactInverse(float share) {
    int exponent = 0;
    if (!(share > 0) || std::frexp(share, &exponent) != 0.5f || exponent < -120 || exponent > 120) return 0;
    return 1.0f / share;
}

// Which of a sequence's two parts the sequence's time t falls in (0 or 1),
// with the time within that part in `local`, clamped to [0, 1]; `split` is
// the first part's share of the whole. firstInverse and secondInverse, when
// not 0, are exactInverse(split) and exactInverse(1 - split): the same
// result without a division.
inline int sequencePart(float t, float split, float& local, float firstInverse = 0, float secondInverse = 0) {
    int part;
    if (t < split) {
        part = 0;
        local = firstInverse != 0 ? t * firstInverse : split > 0 ? t / split : 1;
    } else {
        part = 1;
        local = secondInverse != 0 ? (t - split) * secondInverse : split < 1 ? (t - split) / (1 - split) : 1;
    }
    local = std::min(1.0f, std::max(0.0f, local));
    return part;
}

// Runs actions one after the other. Each one starts when the previous ends;
// a frame that crosses a boundary first finishes the earlier action with
// update(1), so each lands exactly on its end value.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped (so a trailing nullptr is harmless).
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    // The first (0) or second (1) of the two parts.
    FiniteTimeAction* getPart(int i) const { return actions_[i != 0].get(); }
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    bool initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    // update() when the part changes, or the part is instant: finishes or
    // undoes the other part, starts this one, then updates it.
    void enterPart(int found, float local);
    RefPtr<FiniteTimeAction> actions_[2];
    float split_ = 0;
    int last_ = -1;
    bool started_[2] = {false, false};
    bool instant_[2] = {false, false};  // parts that must run only once
};

// Runs actions side by side; lasts as long as the longest one.
class Spawn : public ActionInterval {
public:
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    bool initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    RefPtr<FiniteTimeAction> one_, two_;
};

// Runs an action `times` times in a row. Each run ends with update(1) and the
// next starts afresh (to-actions re-read their start value).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    unsigned getTimes() const { return times_; }

protected:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
    bool innerIsInstant_ = false;
};

// Runs an interval action again and again; never done. Time left over at the
// end of a run goes into the next run.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_.get(); }
    // Completed runs since start (tests and tools).
    unsigned long getCycles() const { return cycles_; }

protected:
    RefPtr<ActionInterval> inner_;
    double cycleElapsed_ = 0;
    unsigned long cycles_ = 0;
};

// --- frame animation ---------------------------------------------------------------------------

// Shows the frames of an Animation on a Sprite, `loops` times round; when
// the animation asks for it, the sprite gets back the picture it had when
// the animation started at the end (or when stopped).
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    Animate* clone() const override;
    Animate* reverse() const override;  // the frames in reverse order
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_.get(); }

    // The frame shown at t in [0, 1] for `frames` frames played `loops` times:
    // frame k of a loop covers [k, k+1) / frames of that loop; t >= 1 shows the
    // last frame. Returns -1 when there are no frames.
    static int frameIndexAt(float t, int frames, unsigned loops);

protected:
    RefPtr<Animation> animation_;
    RefPtr<Texture> original_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

}  // namespace pel
