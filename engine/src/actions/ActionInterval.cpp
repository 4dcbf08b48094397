#include "pel/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionLeg.h"
#include "base/StepTiming.h"
#include "pel/actions/ActionInstant.h"
#include "pel/base/Log.h"
#include "pel/scene/Node.h"

namespace pel {

namespace {

ActionInterval* noReverse(const char* name, float duration) {
    log("%s::reverse: a to-action has no reverse; using a delay of %.3f s", name, duration);
    return DelayTime::create(duration);
}

}  // namespace

// The duration goes through initWithDuration so the base class can apply
// its own rules (e.g. for zero lengths).
#define PEL_MAKE(Type, duration) \
    Type* a = new Type();        \
    a->initWithDuration(duration); \
    a->autorelease()

// --- the simple actions -------------------------------------------------------------------

void LegAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ActionLeg leg;
    describeLeg(leg);
    if (target) leg.start(target);
    legKind_ = static_cast<uint8_t>(leg.kind);
    legSpan_[0] = leg.span.x0;
    legSpan_[1] = leg.span.y0;
    legSpan_[2] = leg.span.x1;
    legSpan_[3] = leg.span.y1;
}
void LegAction::update(float t) {
    if (!target_) return;
    const ActionLeg::Span span{legSpan_[0], legSpan_[1], legSpan_[2], legSpan_[3]};
    ActionLeg::apply(static_cast<ActionLeg::Kind>(legKind_), span, target_, t);
}

namespace {
bool leg(ActionLeg& out, ActionLeg::Kind kind, float a, float b = 0) {
    out = ActionLeg();
    out.kind = kind;
    out.a = a;
    out.b = b;
    return true;
}
}  // namespace

// --- MoveBy / MoveTo ----------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    PEL_MAKE(MoveBy, duration);
    a->delta_ = delta;
    return a;
}
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }
bool MoveBy::describeLeg(ActionLeg& out) const { return leg(out, ActionLeg::Kind::MoveBy, delta_.x, delta_.y); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    PEL_MAKE(MoveTo, duration);
    a->end_ = position;
    return a;
}
MoveTo* MoveTo::clone() const { return create(duration_, end_); }
ActionInterval* MoveTo::reverse() const { return noReverse("MoveTo", duration_); }
bool MoveTo::describeLeg(ActionLeg& out) const { return leg(out, ActionLeg::Kind::MoveTo, end_.x, end_.y); }

// --- ScaleTo / ScaleBy --------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    PEL_MAKE(ScaleTo, duration);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return a;
}
ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }
ActionInterval* ScaleTo::reverse() const { return noReverse("ScaleTo", duration_); }
bool ScaleTo::describeLeg(ActionLeg& out) const { return leg(out, ActionLeg::Kind::ScaleTo, endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }
ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    PEL_MAKE(ScaleBy, duration);
    if (factorX == 0 || factorY == 0) log("ScaleBy: a factor of 0 cannot be reversed");
    a->fx_ = factorX;
    a->fy_ = factorY;
    return a;
}
ScaleBy* ScaleBy::clone() const {
    ScaleBy* c = create(duration_, fx_, fy_);
    c->divide_ = divide_;
    return c;
}
ScaleBy* ScaleBy::reverse() const {
    ScaleBy* r = clone();
    r->divide_ = !divide_;
    return r;
}
bool ScaleBy::describeLeg(ActionLeg& out) const {
    return leg(out, divide_ ? ActionLeg::Kind::ScaleByInverse : ActionLeg::Kind::ScaleBy, fx_, fy_);
}

// --- RotateTo / RotateBy ------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    PEL_MAKE(RotateTo, duration);
    a->end_ = degrees;
    return a;
}
RotateTo* RotateTo::clone() const { return create(duration_, end_); }
ActionInterval* RotateTo::reverse() const { return noReverse("RotateTo", duration_); }
bool RotateTo::describeLeg(ActionLeg& out) const { return leg(out, ActionLeg::Kind::RotateTo, end_); }

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    PEL_MAKE(RotateBy, duration);
    a->delta_ = deltaDegrees;
    return a;
}
RotateBy* RotateBy::clone() const { return create(duration_, delta_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -delta_); }
bool RotateBy::describeLeg(ActionLeg& out) const { return leg(out, ActionLeg::Kind::RotateBy, delta_); }

// --- fades --------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    PEL_MAKE(FadeTo, duration);
    a->end_ = opacity;
    return a;
}
FadeTo* FadeTo::clone() const { return create(duration_, end_); }
ActionInterval* FadeTo::reverse() const { return noReverse("FadeTo", duration_); }
bool FadeTo::describeLeg(ActionLeg& out) const { return leg(out, ActionLeg::Kind::FadeTo, float(end_)); }

FadeIn* FadeIn::create(float duration) {
    PEL_MAKE(FadeIn, duration);
    a->end_ = 255;
    return a;
}
FadeIn* FadeIn::clone() const { return create(duration_); }
ActionInterval* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    PEL_MAKE(FadeOut, duration);
    a->end_ = 0;
    return a;
}
FadeOut* FadeOut::clone() const { return create(duration_); }
ActionInterval* FadeOut::reverse() const { return FadeIn::create(duration_); }

// --- jumps --------------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    PEL_MAKE(JumpBy, duration);
    a->delta_ = delta;
    a->height_ = height;
    a->jumps_ = std::max(jumps, 1);
    return a;
}
JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}
void JumpBy::update(float t) {
    if (!target_) return;
    if (t == 1) {
        target_->setPosition(start_ + delta_);
        return;
    }
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    if (frac < 0) frac += 1;
    float hop = height_ * 4 * frac * (1 - frac);
    target_->setPosition(Vec2(start_.x + delta_.x * t, start_.y + delta_.y * t + hop));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    PEL_MAKE(JumpTo, duration);
    a->end_ = position;
    a->height_ = height;
    a->jumps_ = std::max(jumps, 1);
    return a;
}
JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }
JumpBy* JumpTo::reverse() const {
    log("JumpTo::reverse: a to-action has no reverse; using a jump in place");
    return JumpBy::create(duration_, Vec2(), height_, jumps_);
}
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}
void JumpTo::update(float t) {
    if (!target_) return;
    if (t == 1) {
        target_->setPosition(end_);
        return;
    }
    JumpBy::update(t);
}

// --- Bézier -------------------------------------------------------------------------------

float bezierAt(float a, float b, float c, float d, float t) {
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    PEL_MAKE(BezierBy, duration);
    a->config_ = config;
    return a;
}
BezierBy* BezierBy::clone() const { return create(duration_, config_); }
BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards, relative to where this one ends.
    BezierConfig r;
    r.endPosition = -config_.endPosition;
    r.controlPoint_1 = config_.controlPoint_2 - config_.endPosition;
    r.controlPoint_2 = config_.controlPoint_1 - config_.endPosition;
    return create(duration_, r);
}
void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}
void BezierBy::update(float t) {
    if (!target_) return;
    const BezierConfig& c = config_;
    if (t == 1) {
        target_->setPosition(start_ + c.endPosition);
        return;
    }
    float x = bezierAt(0, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t);
    float y = bezierAt(0, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t);
    target_->setPosition(start_ + Vec2(x, y));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    PEL_MAKE(BezierTo, duration);
    a->absolute_ = config;
    a->config_ = config;
    return a;
}
BezierTo* BezierTo::clone() const { return create(duration_, absolute_); }
BezierBy* BezierTo::reverse() const {
    log("BezierTo::reverse: a to-action has no reverse; staying in place");
    return BezierBy::create(duration_, BezierConfig());
}
void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    config_.endPosition = absolute_.endPosition - start_;
    config_.controlPoint_1 = absolute_.controlPoint_1 - start_;
    config_.controlPoint_2 = absolute_.controlPoint_2 - start_;
}
void BezierTo::update(float t) {
    if (!target_) return;
    if (t == 1) {
        target_->setPosition(absolute_.endPosition);
        return;
    }
    BezierBy::update(t);
}

// --- Blink --------------------------------------------------------------------------------

Blink* Blink::create(float duration, int times) {
    PEL_MAKE(Blink, duration);
    a->times_ = std::max(times, 1);
    return a;
}
Blink* Blink::clone() const { return create(duration_, times_); }
Blink* Blink::reverse() const { return clone(); }
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) originalVisible_ = target->isVisible();
}
void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}
void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink: hidden for the first half of its slice, shown for the second.
    float slice = 1.0f / static_cast<float>(times_);
    float m = std::fmod(t, slice);
    if (m < 0) m += slice;
    target_->setVisible(m > slice / 2);
}

// --- DelayTime ----------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    PEL_MAKE(DelayTime, duration);
    return a;
}
DelayTime* DelayTime::clone() const { return create(duration_); }
DelayTime* DelayTime::reverse() const { return create(duration_); }
bool DelayTime::describeLeg(ActionLeg& out) const { return leg(out, ActionLeg::Kind::Delay, 0); }

// --- Sequence -----------------------------------------------------------------------------

namespace {

std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& in,
                                            const char* who) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(in.size());
    for (FiniteTimeAction* a : in) {
        if (a) out.push_back(a);
    }
    // A trailing nullptr (the old list-terminator habit) is fine; others are mistakes.
    const size_t nulls = in.size() - out.size();
    const size_t tolerated = (!in.empty() && in.back() == nullptr) ? 1 : 0;
    if (nulls > tolerated) log("%s: skipped %zu null action(s)", who, nulls - tolerated);
    return out;
}

}  // namespace

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    Sequence* s = new Sequence();
    s->initWithTwoActions(first, second);
    s->autorelease();
    return s;
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& list) {
    std::vector<FiniteTimeAction*> actions = withoutNulls(list, "Sequence");
    if (actions.empty()) {
        log("Sequence: no actions; using an empty delay");
        return createWithTwoActions(DelayTime::create(0), DelayTime::create(0));
    }
    if (actions.size() == 1) return createWithTwoActions(actions[0], DelayTime::create(0));
    // Left-nested pairs: ((a, b), c), ...
    FiniteTimeAction* acc = actions[0];
    for (size_t i = 1; i + 1 < actions.size(); ++i) acc = createWithTwoActions(acc, actions[i]);
    return createWithTwoActions(acc, actions.back());
}

bool Sequence::initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    if (!first) first = DelayTime::create(0);
    if (!second) second = DelayTime::create(0);
    actions_[0] = first;
    actions_[1] = second;
    instant_[0] = dynamic_cast<ActionInstant*>(first) != nullptr;
    instant_[1] = dynamic_cast<ActionInstant*>(second) != nullptr;
    return initWithDuration(first->getDuration() + second->getDuration());
}

Sequence* Sequence::clone() const {
    return createWithTwoActions(actions_[0]->clone(), actions_[1]->clone());
}

Sequence* Sequence::reverse() const {
    return createWithTwoActions(actions_[1]->reverse(), actions_[0]->reverse());
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const float d = actions_[0]->getDuration() + actions_[1]->getDuration();
    split_ = d > 0 ? actions_[0]->getDuration() / d : 0;
    last_ = -1;
    started_[0] = started_[1] = false;
}

void Sequence::stop() {
    if (last_ != -1) actions_[last_]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (!target_) return;
    float local;
    const int found = sequencePart(t, split_, local);
    // Most frames stay inside the interval part that ran last frame: nothing
    // to finish, start or guard, just pass the time on.
    if (found == last_ && !instant_[found]) {
        actions_[found]->update(local);
        return;
    }
    enterPart(found, local);
}

void Sequence::enterPart(int found, float local) {
    Node* target = target_;
    if (found == 1 && last_ != 1) {
        // Crossing into the second action: the first ends exactly first
        // (starting it now if a long frame skipped it entirely).
        if (!started_[0]) {
            actions_[0]->startWithTarget(target);
            started_[0] = true;
        }
        actions_[0]->update(1);
        actions_[0]->stop();
        if (!target_) return;  // the first action's end removed this sequence
    } else if (found == 0 && last_ == 1) {
        // Going back (curves that dip below their start): undo the second.
        actions_[1]->update(0);
        actions_[1]->stop();
        if (!target_) return;
    }

    FiniteTimeAction* a = actions_[found].get();
    // A finished instant action inside a long second half runs only once.
    // (Interval parts may see update(1) again harmlessly; composites guard
    // their own instants.)
    if (found == last_ && instant_[found] && a->isDone()) return;
    if (found != last_) {
        if (!started_[found] || found == 1) {
            a->startWithTarget(target);
            started_[found] = true;
        } else {
            a->setTarget(target);  // coming back to an action already begun
        }
    }
    last_ = found;
    a->update(local);
}

// --- Spawn --------------------------------------------------------------------------------

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    Spawn* s = new Spawn();
    s->initWithTwoActions(first, second);
    s->autorelease();
    return s;
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& list) {
    std::vector<FiniteTimeAction*> actions = withoutNulls(list, "Spawn");
    if (actions.empty()) {
        log("Spawn: no actions; using an empty delay");
        return createWithTwoActions(DelayTime::create(0), DelayTime::create(0));
    }
    if (actions.size() == 1) return createWithTwoActions(actions[0], DelayTime::create(0));
    FiniteTimeAction* acc = actions[0];
    for (size_t i = 1; i + 1 < actions.size(); ++i) acc = createWithTwoActions(acc, actions[i]);
    return createWithTwoActions(acc, actions.back());
}

bool Spawn::initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    if (!first) first = DelayTime::create(0);
    if (!second) second = DelayTime::create(0);
    const float d1 = first->getDuration(), d2 = second->getDuration();
    one_ = first;
    two_ = second;
    // The shorter one is padded with a delay so both end together.
    if (d1 > d2) {
        two_ = Sequence::createWithTwoActions(second, DelayTime::create(d1 - d2));
    } else if (d2 > d1) {
        one_ = Sequence::createWithTwoActions(first, DelayTime::create(d2 - d1));
    }
    return initWithDuration(std::max(d1, d2));
}

Spawn* Spawn::clone() const { return createWithTwoActions(one_->clone(), two_->clone()); }
Spawn* Spawn::reverse() const { return createWithTwoActions(one_->reverse(), two_->reverse()); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    one_->startWithTarget(target);
    two_->startWithTarget(target);
}

void Spawn::stop() {
    one_->stop();
    two_->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!target_) return;
    one_->update(t);
    if (!target_) return;
    two_->update(t);
}

// --- Repeat -------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: no action to repeat; using an empty delay");
        action = DelayTime::create(0);
    }
    if (times == 0) {
        log("Repeat: 0 times asked; running once");
        times = 1;
    }
    Repeat* r = new Repeat();
    r->inner_ = action;
    r->times_ = times;
    r->innerIsInstant_ = dynamic_cast<ActionInstant*>(action) != nullptr;
    r->initWithDuration(action->getDuration() * static_cast<float>(times));
    r->autorelease();
    return r;
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }
Repeat* Repeat::reverse() const { return create(inner_->reverse(), times_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
    ActionInterval::stop();
}

bool Repeat::isDone() const { return completed_ >= times_ || ActionInterval::isDone(); }

void Repeat::update(float t) {
    if (!target_ || completed_ >= times_) return;
    Node* target = target_;
    const float n = static_cast<float>(times_);
    const float pos = std::max(0.0f, t) * n;  // runs elapsed, fractional
    unsigned whole = t >= 1 ? times_ : std::min(static_cast<unsigned>(pos), times_ - 1);

    // Finish every run this frame went past, each with update(1).
    while (completed_ < whole) {
        inner_->update(1);
        inner_->stop();
        ++completed_;
        if (!target_) return;  // the run's end removed this action
        if (completed_ < times_) inner_->startWithTarget(target);
    }
    if (completed_ >= times_) return;
    if (innerIsInstant_) {
        // An instant action runs once per run, at its start.
        if (!inner_->isDone()) inner_->update(1);
        return;
    }
    inner_->update(std::min(1.0f, pos - static_cast<float>(completed_)));
}

// --- RepeatForever ----------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: no action to repeat; using a delay of 1 s");
        action = DelayTime::create(1);
    }
    RepeatForever* r = new RepeatForever();
    r->inner_ = action;
    r->initWithDuration(action->getDuration());
    r->autorelease();
    return r;
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }
RepeatForever* RepeatForever::reverse() const { return create(inner_->reverse()); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    cycleElapsed_ = 0;
    cycles_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

namespace {

// RepeatForever's runs for timing::stepRepeating: each run ends with the
// inner action's update(1) and stop, and counts.
struct InnerRuns {
    RepeatForever& self;
    ActionInterval& inner;
    Node* target;
    unsigned long& cycles;

    void update(float t) { inner.update(t); }
    bool finish() {
        inner.update(1);
        inner.stop();
        ++cycles;
        return self.getTarget() != nullptr;  // the run's end may remove this action
    }
    void restart() { inner.startWithTarget(target); }
    void skip(double runs) { cycles += static_cast<unsigned long>(runs); }
};

}  // namespace

void RepeatForever::step(float dt) {
    if (!target_) return;
    InnerRuns runs{*this, *inner_, target_, cycles_};
    timing::stepRepeating(runs, cycleElapsed_, inner_->getDuration(), dt);
}

void RepeatForever::update(float t) {
    // Only reached when a parent drives this action by time fraction, which
    // makes no sense for an endless action: play the inner action once.
    if (target_) inner_->update(t);
}

}  // namespace pel
