// Easing curves: exact ends, known midpoints, in/out mirrors, and eased
// actions (landing, reverse, clone).
#include <cmath>
#include <functional>

#include "ActionTestSupport.h"
#include "pel/actions/ActionEase.h"
#include "pel/actions/ActionInterval.h"

using namespace pel;
namespace e = pel::easing;

namespace {

struct Curve {
    const char* name;
    std::function<float(float)> f;
};

const std::vector<Curve>& curves() {
    static const std::vector<Curve> all = {
        {"in2", [](float t) { return e::in(t, 2); }},
        {"out2", [](float t) { return e::out(t, 2); }},
        {"inOut3", [](float t) { return e::inOut(t, 3); }},
        {"sineIn", e::sineIn},
        {"sineOut", e::sineOut},
        {"sineInOut", e::sineInOut},
        {"exponentialIn", e::exponentialIn},
        {"exponentialOut", e::exponentialOut},
        {"exponentialInOut", e::exponentialInOut},
        {"backIn", e::backIn},
        {"backOut", e::backOut},
        {"backInOut", e::backInOut},
        {"bounceIn", e::bounceIn},
        {"bounceOut", e::bounceOut},
        {"bounceInOut", e::bounceInOut},
        {"elasticIn0.3", [](float t) { return e::elasticIn(t, 0.3f); }},
        {"elasticOut0.3", [](float t) { return e::elasticOut(t, 0.3f); }},
        {"elasticInOut0.3", [](float t) { return e::elasticInOut(t, 0.3f); }},
        {"elasticOut1.5", [](float t) { return e::elasticOut(t, 1.5f); }},
        {"elasticInOut10", [](float t) { return e::elasticInOut(t, 10.0f); }},
    };
    return all;
}

TEST(Easing, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (const Curve& c : curves()) {
        EXPECT_EQ(c.f(0.0f), 0.0f) << c.name;
        EXPECT_EQ(c.f(1.0f), 1.0f) << c.name;
    }
}

TEST(Easing, CurvesAreContinuousNearTheirEnds) {
    // Pinning the ends must not hide a jump: values just inside are close.
    for (const Curve& c : curves()) {
        EXPECT_NEAR(c.f(1e-6f), 0.0f, 2e-3f) << c.name;
        EXPECT_NEAR(c.f(1 - 1e-6f), 1.0f, 2e-3f) << c.name;
    }
}

TEST(Easing, KnownMidpoints) {
    struct Case {
        const char* name;
        float got, want;
    };
    const Case cases[] = {
        {"in(0.5, 2)", e::in(0.5f, 2), 0.25f},
        {"out(0.25, 2)", e::out(0.25f, 2), 0.5f},
        {"inOut(0.25, 2)", e::inOut(0.25f, 2), 0.125f},
        {"sineIn(0.5)", e::sineIn(0.5f), 1 - std::sqrt(0.5f)},
        {"sineOut(0.5)", e::sineOut(0.5f), std::sqrt(0.5f)},
        {"sineInOut(0.5)", e::sineInOut(0.5f), 0.5f},
        {"sineInOut(0.25)", e::sineInOut(0.25f), 0.5f * (1 - std::sqrt(0.5f))},
        {"exponentialIn(0.5)", e::exponentialIn(0.5f), 0.03125f},
        {"exponentialOut(0.5)", e::exponentialOut(0.5f), 0.96875f},
        {"exponentialInOut(0.25)", e::exponentialInOut(0.25f), 0.015625f},
        {"exponentialInOut(0.5)", e::exponentialInOut(0.5f), 0.5f},
        {"backIn(0.5)", e::backIn(0.5f), -0.0876975f},
        {"backOut(0.5)", e::backOut(0.5f), 1.0876975f},
        {"backInOut(0.5)", e::backInOut(0.5f), 0.5f},
        {"bounceOut(0.5)", e::bounceOut(0.5f), 0.765625f},
        {"bounceOut(0.2)", e::bounceOut(0.2f), 7.5625f * 0.04f},
        {"bounceIn(0.5)", e::bounceIn(0.5f), 0.234375f},
        {"bounceInOut(0.5)", e::bounceInOut(0.5f), 0.5f},
        {"elasticOut(0.5, 0.3)", e::elasticOut(0.5f, 0.3f), 1.015625f},
        {"elasticIn(0.5, 0.3)", e::elasticIn(0.5f, 0.3f), -0.015625f},
        {"elasticInOut(0.5, 0.3)", e::elasticInOut(0.5f, 0.3f), 0.5f},
        {"elasticInOut(0.5, 10)", e::elasticInOut(0.5f, 10.0f), 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f) << c.name;
}

TEST(Easing, BackAndElasticOvershootWhereTheyShould) {
    EXPECT_LT(e::backIn(0.2f), 0.0f);                  // pulls back first
    EXPECT_GT(e::backOut(0.8f), 1.0f);                 // overshoots the end
    EXPECT_GT(e::elasticOut(0.1f, 0.3f), 1.0f);        // springs past the end early
    for (float t = 0.05f; t < 1; t += 0.05f) {         // a long period barely swings
        EXPECT_GE(e::elasticInOut(t, 10.0f), -0.01f) << t;
        EXPECT_LE(e::elasticInOut(t, 10.0f), 1.01f) << t;
    }
}

TEST(Easing, OutCurvesMirrorTheirInCurves) {
    // out(t) == 1 - in(1 - t): what reverse() relies on when it swaps them.
    struct Pair {
        const char* name;
        std::function<float(float)> in, out;
    };
    const Pair pairs[] = {
        {"sine", e::sineIn, e::sineOut},
        {"exponential", e::exponentialIn, e::exponentialOut},
        {"back", e::backIn, e::backOut},
        {"bounce", e::bounceIn, e::bounceOut},
        {"elastic", [](float t) { return e::elasticIn(t, 0.4f); },
         [](float t) { return e::elasticOut(t, 0.4f); }},
    };
    for (const Pair& p : pairs)
        for (float t = 0.1f; t < 0.95f; t += 0.1f)
            EXPECT_NEAR(p.out(t), 1 - p.in(1 - t), 2e-5f) << p.name << " at " << t;
}

TEST(Easing, InOutCurvesAreSymmetric) {
    const std::function<float(float)> inOuts[] = {
        e::sineInOut, e::exponentialInOut, e::backInOut, e::bounceInOut,
        [](float t) { return e::elasticInOut(t, 0.3f); }, [](float t) { return e::inOut(t, 2.5f); }};
    for (auto& f : inOuts)
        for (float t = 0.05f; t < 0.5f; t += 0.05f) EXPECT_NEAR(f(1 - t), 1 - f(t), 2e-5f) << t;
}

// --- eased actions ---------------------------------------------------------------------

struct EaseMaker {
    const char* name;
    std::function<ActionEase*(ActionInterval*)> make;
    const char* mirrorName;  // type name of the reverse's easing
    std::function<bool(ActionEase*)> isMirror;
};

template <class T>
std::function<bool(ActionEase*)> is() {
    return [](ActionEase* a) { return dynamic_cast<T*>(a) != nullptr; };
}

const std::vector<EaseMaker>& makers() {
    static const std::vector<EaseMaker> all = {
        {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2); }, "EaseOut", is<EaseOut>()},
        {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2); }, "EaseIn", is<EaseIn>()},
        {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, "EaseInOut", is<EaseInOut>()},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, "EaseSineOut", is<EaseSineOut>()},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, "EaseSineIn", is<EaseSineIn>()},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, "EaseSineInOut", is<EaseSineInOut>()},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, "EaseExponentialOut", is<EaseExponentialOut>()},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, "EaseExponentialIn", is<EaseExponentialIn>()},
        {"EaseExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, "EaseExponentialInOut", is<EaseExponentialInOut>()},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, "EaseBackOut", is<EaseBackOut>()},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, "EaseBackIn", is<EaseBackIn>()},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, "EaseBackInOut", is<EaseBackInOut>()},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, "EaseBounceOut", is<EaseBounceOut>()},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, "EaseBounceIn", is<EaseBounceIn>()},
        {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, "EaseBounceInOut", is<EaseBounceInOut>()},
        {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, "EaseElasticOut", is<EaseElasticOut>()},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a, 1.5f); }, "EaseElasticIn", is<EaseElasticIn>()},
        {"EaseElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a, 10); }, "EaseElasticInOut", is<EaseElasticInOut>()},
    };
    return all;
}

class EasedActions : public acttest::StageTest {};

TEST_F(EasedActions, EveryEasedMoveToLandsExactlyOnItsEnd) {
    for (const EaseMaker& m : makers()) {
        RefPtr<Node> n = Node::create();
        n->setPosition(13.7f, -4.1f);
        RefPtr<ActionEase> a = m.make(MoveTo::create(0.5f, Vec2(301.3f, 77.9f)));
        EXPECT_EQ(a->getDuration(), 0.5f) << m.name;
        a->startWithTarget(n);
        acttest::runToEnd(a, 0.07f);
        EXPECT_EQ(n->getPosition(), Vec2(301.3f, 77.9f)) << m.name;
    }
}

TEST_F(EasedActions, ReverseMirrorsTheCurveAndUndoesTheInnerAction) {
    for (const EaseMaker& m : makers()) {
        RefPtr<Node> n = Node::create();
        n->setPosition(100, 200);
        RefPtr<ActionEase> a = m.make(MoveBy::create(1.0f, Vec2(40, -24)));
        RefPtr<ActionEase> r = a->reverse();
        ASSERT_TRUE(r) << m.name;
        EXPECT_TRUE(m.isMirror(r)) << m.name << " should reverse to " << m.mirrorName;
        a->startWithTarget(n);
        acttest::runToEnd(a, acttest::kFrame);
        EXPECT_EQ(n->getPosition(), Vec2(140, 176)) << m.name;
        r->startWithTarget(n);
        acttest::runToEnd(r, acttest::kFrame);
        EXPECT_EQ(n->getPosition(), Vec2(100, 200)) << m.name;
    }
}

TEST_F(EasedActions, CloneKeepsTheCurveAndItsParameter) {
    RefPtr<EaseElasticOut> a = EaseElasticOut::create(MoveBy::create(1, Vec2(10, 0)), 1.5f);
    RefPtr<EaseElasticOut> c = a->clone();
    EXPECT_EQ(c->getPeriod(), 1.5f);
    EXPECT_NE(c->getInnerAction(), a->getInnerAction());
    RefPtr<EaseIn> in = EaseIn::create(DelayTime::create(1), 3.5f);
    EXPECT_EQ(in->clone()->getRate(), 3.5f);
    EXPECT_EQ(EaseElasticInOut::create(DelayTime::create(1))->getPeriod(), 0.3f);
}

TEST_F(EasedActions, InnerActionSeesTheEasedTime) {
    RefPtr<Node> n = Node::create();
    RefPtr<ActionEase> a = EaseSineOut::create(MoveBy::create(1.0f, Vec2(100, 0)));
    a->startWithTarget(n);
    a->step(0.5f);
    EXPECT_NEAR(n->getPositionX(), 100 * std::sqrt(0.5f), 1e-3f);
}

TEST_F(EasedActions, ElasticFadeStaysWithinOpacityRange) {
    // Each frame the opacity is the eased curve's value, clamped to 0..255:
    // an overshoot must neither wrap around nor leave the range. Period 10
    // is the cloth's fade (its curve stays inside 0..1); period 0.3 swings
    // past both ends.
    struct Case { float period; bool overshoots; };
    for (const Case c : {Case{10, false}, Case{0.3f, true}}) {
        SCOPED_TRACE(c.period);
        Node* n = onStage();
        n->setOpacity(0);
        RefPtr<ActionEase> fade = EaseElasticInOut::create(FadeTo::create(0.25f, 255), c.period);
        n->runAction(fade);
        bool outside = false;
        for (int i = 0; i < 20; ++i) {
            frames(1);
            const float t = std::min(1.0f, fade->getElapsed() / fade->getDuration());
            const float curve = e::elasticInOut(t, c.period);
            outside = outside || curve < 0 || curve > 1;
            const float expected = std::min(255.0f, std::max(0.0f, std::round(255 * curve)));
            EXPECT_EQ(n->getOpacity(), static_cast<int>(expected)) << "t " << t;
        }
        EXPECT_EQ(outside, c.overshoots);
        EXPECT_EQ(n->getOpacity(), 255);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
    }
}

TEST_F(EasedActions, OvershootingEasingClampsOpacity) {
    RefPtr<Node> n = Node::create();
    n->setOpacity(250);
    RefPtr<ActionEase> a = EaseBackOut::create(FadeTo::create(1.0f, 255));
    a->startWithTarget(n);
    a->update(0.8f);  // backOut(0.8) > 1
    EXPECT_EQ(n->getOpacity(), 255);
    RefPtr<ActionEase> b = EaseBackIn::create(FadeTo::create(1.0f, 200));
    n->setOpacity(0);
    b->startWithTarget(n);
    b->update(0.2f);  // backIn(0.2) < 0
    EXPECT_EQ(n->getOpacity(), 0);
}

TEST_F(EasedActions, NullInnerActionLogsAndDoesNothing) {
    Node* n = onStage(Vec2(5, 5));
    n->runAction(EaseSineOut::create(nullptr));
    frames(3);
    EXPECT_TRUE(logcapture::contains("no action to ease"));
    EXPECT_EQ(n->getPosition(), Vec2(5, 5));
}

}  // namespace
