// Easings: an interval action played through a curve of time. Every curve
// gives exactly 0 at t = 0 and exactly 1 at t = 1; back and elastic curves
// leave [0, 1] in between (the wrapped action sees those values).
//
// reverse() reverses the inner action and mirrors the curve (in <-> out).
#pragma once

#include "pel/actions/Action.h"
#include "pel/base/RefPtr.h"

namespace pel {

// The curves on their own (Penner's equations), for actions and for tools.
namespace easing {
float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
}  // namespace easing

class ActionEase : public ActionInterval {
public:
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    // The curve.
    virtual float ease(float t) const = 0;

protected:
    bool initWithAction(ActionInterval* action);
    RefPtr<ActionInterval> inner_;
};

#define PEL_DECLARE_EASE(Name)                                      \
    class Name : public ActionEase {                                \
    public:                                                         \
        static Name* create(ActionInterval* action);                \
        Name* clone() const override;                               \
        ActionEase* reverse() const override;                       \
        float ease(float t) const override;                         \
    };

PEL_DECLARE_EASE(EaseSineIn)
PEL_DECLARE_EASE(EaseSineOut)
PEL_DECLARE_EASE(EaseSineInOut)
PEL_DECLARE_EASE(EaseExponentialIn)
PEL_DECLARE_EASE(EaseExponentialOut)
PEL_DECLARE_EASE(EaseExponentialInOut)
PEL_DECLARE_EASE(EaseBackIn)
PEL_DECLARE_EASE(EaseBackOut)
PEL_DECLARE_EASE(EaseBackInOut)
PEL_DECLARE_EASE(EaseBounceIn)
PEL_DECLARE_EASE(EaseBounceOut)
PEL_DECLARE_EASE(EaseBounceInOut)

#undef PEL_DECLARE_EASE

// t^rate and friends.
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return rate_; }

protected:
    bool initWithAction(ActionInterval* action, float rate);
    float rate_ = 2;
};

#define PEL_DECLARE_EASE_RATE(Name)                                 \
    class Name : public EaseRateAction {                            \
    public:                                                         \
        static Name* create(ActionInterval* action, float rate);    \
        Name* clone() const override;                               \
        ActionEase* reverse() const override;                       \
        float ease(float t) const override;                         \
    };

PEL_DECLARE_EASE_RATE(EaseIn)
PEL_DECLARE_EASE_RATE(EaseOut)
PEL_DECLARE_EASE_RATE(EaseInOut)

#undef PEL_DECLARE_EASE_RATE

// Springy curves; a longer period means slower, fewer swings.
class EaseElastic : public ActionEase {
public:
    static constexpr float kDefaultPeriod = 0.3f;
    float getPeriod() const { return period_; }

protected:
    bool initWithAction(ActionInterval* action, float period);
    float period_ = kDefaultPeriod;
};

#define PEL_DECLARE_EASE_ELASTIC(Name)                                                  \
    class Name : public EaseElastic {                                                   \
    public:                                                                             \
        static Name* create(ActionInterval* action, float period = kDefaultPeriod);    \
        Name* clone() const override;                                                   \
        ActionEase* reverse() const override;                                           \
        float ease(float t) const override;                                             \
    };

PEL_DECLARE_EASE_ELASTIC(EaseElasticIn)
PEL_DECLARE_EASE_ELASTIC(EaseElasticOut)
PEL_DECLARE_EASE_ELASTIC(EaseElasticInOut)

#undef PEL_DECLARE_EASE_ELASTIC

}  // namespace pel
