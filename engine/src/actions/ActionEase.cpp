#include "pel/actions/ActionEase.h"

#include <cmath>

#include "pel/actions/ActionInterval.h"
#include "pel/base/Log.h"

namespace pel {

namespace easing {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;

// Every curve pins its ends so that an eased action lands exactly.
template <class F>
float pinned(float t, F f) {
    if (t == 0) return 0;
    if (t == 1) return 1;
    return f(t);
}

float bounceOutRaw(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float safePeriod(float p) { return p > 0 ? p : 0.3f; }

}  // namespace

float in(float t, float rate) {
    return pinned(t, [rate](float x) { return std::pow(x, rate); });
}
float out(float t, float rate) {
    return pinned(t, [rate](float x) { return std::pow(x, 1 / rate); });
}
float inOut(float t, float rate) {
    return pinned(t, [rate](float x) {
        x *= 2;
        if (x < 1) return 0.5f * std::pow(x, rate);
        return 1.0f - 0.5f * std::pow(2 - x, rate);
    });
}

float sineIn(float t) {
    return pinned(t, [](float x) { return 1 - std::cos(x * kPi / 2); });
}
float sineOut(float t) {
    return pinned(t, [](float x) { return std::sin(x * kPi / 2); });
}
float sineInOut(float t) {
    return pinned(t, [](float x) { return -0.5f * (std::cos(kPi * x) - 1); });
}

float exponentialIn(float t) {
    return pinned(t, [](float x) { return std::pow(2.0f, 10 * (x - 1)); });
}
float exponentialOut(float t) {
    return pinned(t, [](float x) { return 1 - std::pow(2.0f, -10 * x); });
}
float exponentialInOut(float t) {
    return pinned(t, [](float x) {
        x *= 2;
        if (x < 1) return 0.5f * std::pow(2.0f, 10 * (x - 1));
        return 0.5f * (2 - std::pow(2.0f, -10 * (x - 1)));
    });
}

float backIn(float t) {
    return pinned(t, [](float x) {
        const float s = kBackOvershoot;
        return x * x * ((s + 1) * x - s);
    });
}
float backOut(float t) {
    return pinned(t, [](float x) {
        const float s = kBackOvershoot;
        x -= 1;
        return x * x * ((s + 1) * x + s) + 1;
    });
}
float backInOut(float t) {
    return pinned(t, [](float x) {
        const float s = kBackOvershoot * 1.525f;
        x *= 2;
        if (x < 1) return 0.5f * (x * x * ((s + 1) * x - s));
        x -= 2;
        return 0.5f * (x * x * ((s + 1) * x + s) + 2);
    });
}

float bounceOut(float t) { return pinned(t, bounceOutRaw); }
float bounceIn(float t) {
    return pinned(t, [](float x) { return 1 - bounceOutRaw(1 - x); });
}
float bounceInOut(float t) {
    return pinned(t, [](float x) {
        if (x < 0.5f) return 0.5f * (1 - bounceOutRaw(1 - 2 * x));
        return 0.5f * bounceOutRaw(2 * x - 1) + 0.5f;
    });
}

float elasticIn(float t, float period) {
    const float p = safePeriod(period);
    return pinned(t, [p](float x) {
        const float s = p / 4;
        x -= 1;
        return -std::pow(2.0f, 10 * x) * std::sin((x - s) * 2 * kPi / p);
    });
}
float elasticOut(float t, float period) {
    const float p = safePeriod(period);
    return pinned(t, [p](float x) {
        const float s = p / 4;
        return std::pow(2.0f, -10 * x) * std::sin((x - s) * 2 * kPi / p) + 1;
    });
}
float elasticInOut(float t, float period) {
    const float p = safePeriod(period);
    return pinned(t, [p](float x) {
        const float s = p / 4;
        x = 2 * x - 1;
        if (x < 0) return -0.5f * std::pow(2.0f, 10 * x) * std::sin((x - s) * 2 * kPi / p);
        return 0.5f * std::pow(2.0f, -10 * x) * std::sin((x - s) * 2 * kPi / p) + 1;
    });
}

}  // namespace easing

// --- ActionEase ----------------------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("ActionEase: no action to ease; easing an empty delay");
        action = DelayTime::create(0);
    }
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(ease(t)); }

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    rate_ = rate > 0 ? rate : 1;
    return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    period_ = period > 0 ? period : kDefaultPeriod;
    return ActionEase::initWithAction(action);
}


#define PEL_DEFINE_EASE(Name, Mirror, Curve)                                                  \
    Name* Name::create(ActionInterval* action) {                                              \
        Name* e = new Name();                                                                 \
        e->initWithAction(action);                                                            \
        e->autorelease();                                                                     \
        return e;                                                                             \
    }                                                                                         \
    Name* Name::clone() const { return create(inner_->clone()); }                            \
    ActionEase* Name::reverse() const { return Mirror::create(inner_->reverse()); }          \
    float Name::ease(float t) const { return easing::Curve(t); }

PEL_DEFINE_EASE(EaseSineIn, EaseSineOut, sineIn)
PEL_DEFINE_EASE(EaseSineOut, EaseSineIn, sineOut)
PEL_DEFINE_EASE(EaseSineInOut, EaseSineInOut, sineInOut)
PEL_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut, exponentialIn)
PEL_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn, exponentialOut)
PEL_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut, exponentialInOut)
PEL_DEFINE_EASE(EaseBackIn, EaseBackOut, backIn)
PEL_DEFINE_EASE(EaseBackOut, EaseBackIn, backOut)
PEL_DEFINE_EASE(EaseBackInOut, EaseBackInOut, backInOut)
PEL_DEFINE_EASE(EaseBounceIn, EaseBounceOut, bounceIn)
PEL_DEFINE_EASE(EaseBounceOut, EaseBounceIn, bounceOut)
PEL_DEFINE_EASE(EaseBounceInOut, EaseBounceInOut, bounceInOut)

#undef PEL_DEFINE_EASE

#define PEL_DEFINE_EASE_PARAM(Name, Mirror, Curve, Param)                                              \
    Name* Name::create(ActionInterval* action, float p) {                                              \
        Name* e = new Name();                                                                          \
        e->initWithAction(action, p);                                                                  \
        e->autorelease();                                                                              \
        return e;                                                                                      \
    }                                                                                                  \
    Name* Name::clone() const { return create(inner_->clone(), Param); }                              \
    ActionEase* Name::reverse() const { return Mirror::create(inner_->reverse(), Param); }            \
    float Name::ease(float t) const { return easing::Curve(t, Param); }

PEL_DEFINE_EASE_PARAM(EaseIn, EaseOut, in, rate_)
PEL_DEFINE_EASE_PARAM(EaseOut, EaseIn, out, rate_)
PEL_DEFINE_EASE_PARAM(EaseInOut, EaseInOut, inOut, rate_)
PEL_DEFINE_EASE_PARAM(EaseElasticIn, EaseElasticOut, elasticIn, period_)
PEL_DEFINE_EASE_PARAM(EaseElasticOut, EaseElasticIn, elasticOut, period_)
PEL_DEFINE_EASE_PARAM(EaseElasticInOut, EaseElasticInOut, elasticInOut, period_)

#undef PEL_DEFINE_EASE_PARAM

}  // namespace pel
