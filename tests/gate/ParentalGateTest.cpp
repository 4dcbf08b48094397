// The parental gate on a plain scene, as the end scene shows it (scale 1.18,
// z 60), driven by taps on its keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "GateSupport.h"
#include "QuiboParentalGateX.h"
#include "SceneQueries.h"
#include "pel/sdl/SdlViews.h"
#include "pel/scene/Scene.h"
#include "pel/ui/Label.h"
#include "pel/ui/Menu.h"

namespace {

using pel::Vec2;
using pel::testkit::Harness;
using testsupport::SeededGate;
using testsupport::typeOnGate;

// The caller: records which callback ran, and when (in frames).
class Caller : public pel::Layer {
public:
    static Caller* create() {
        auto* c = new Caller();
        c->init();
        c->autorelease();
        return c;
    }
    void done(pel::Ref* arg) { events.push_back({"done", frame, arg}); }
    void cancel(pel::Ref* arg) { events.push_back({"cancel", frame, arg}); }
    void tapped(pel::Ref*) { ++sceneButtonTaps; }
    void keyBackClicked() override { ++sceneBackKeys; }
    void update(float) override { ++frame; }

    struct Event {
        std::string what;
        int frame;
        pel::Ref* arg;
    };
    std::vector<Event> events;
    int frame = 0;
    int sceneButtonTaps = 0;
    int sceneBackKeys = 0;
};

class GateTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        h().director()->setContentScaleFactor(GameManager::contentScaleFor(frameSize()));
    }
    // A scene with the caller, then a gate on it the way the end scene adds one.
    // `before` runs on the caller's stage before the gate comes.
    QuiboParentalGateX* open(bool withTarget = true, bool withCallbacks = true,
                             const std::function<void()>& before = nullptr) {
        pel::Scene* scene = pel::Scene::create();
        caller_ = Caller::create();
        caller_->scheduleUpdate();
        scene->addChild(caller_);
        h().director()->runWithScene(scene);
        h().step();
        if (before) {
            before();
            h().step();
        }
        gate_ = QuiboParentalGateX::create(withTarget ? caller_ : nullptr,
                                           withCallbacks ? callfuncO_selector(Caller::done) : nullptr,
                                           withCallbacks ? callfuncO_selector(Caller::cancel) : nullptr);
        gate_->setScale(1.18f);
        caller_->addChild(gate_, 60);
        return gate_;
    }
    void openAndSettle() {
        open();
        h().stepSeconds(1.6f);
    }
    bool onStage() const { return gate_->getParent() != nullptr; }
    std::string events() const {
        std::string s;
        for (const auto& e : caller_->events) s += (s.empty() ? "" : " ") + e.what;
        return s;
    }
    // A new run that draws through an offscreen view of the frame.
    std::unique_ptr<pel::OffscreenView> drawFromHere() {
        const pel::Size frame = frameSize();
        auto view = pel::OffscreenView::create(static_cast<int>(frame.width), static_cast<int>(frame.height));
        if (!view) return view;
        harness_.reset();
        harness_ = std::make_unique<Harness>(frame, view.get());
        gametest::startRun(data_.path());
        h().director()->setContentScaleFactor(GameManager::contentScaleFor(frame));
        return view;
    }
    // The whole panel lies inside the window.
    void expectPanelInsideTheWindow() const {
        const pel::Size win = pel::Director::getInstance()->getWinSize();
        const pel::Size s = gate_->panelBackground->getContentSize();
        const Vec2 lo = gate_->panelBackground->convertToWorldSpace(Vec2());
        const Vec2 hi = gate_->panelBackground->convertToWorldSpace(Vec2(s.width, s.height));
        EXPECT_GE(lo.x, 0.0f);
        EXPECT_GE(lo.y, 0.0f);
        EXPECT_LE(hi.x, win.width);
        EXPECT_LE(hi.y, win.height);
    }
    pel::Label* resultLabel() const {
        for (const auto& c : gate_->panelBackground->getChildren())
            if (c->getName() == "gateResult") return dynamic_cast<pel::Label*>(c.get());
        return nullptr;
    }

    Caller* caller_ = nullptr;
    pel::RefPtr<QuiboParentalGateX> gate_;  // held, as the end scene holds its gate
};

TEST_F(GateTest, KeySequencesBuildTheEntry) {
    struct Case {
        const char* keys;
        const char* entry;
        int counted;
    };
    const Case cases[] = {
        {"", "0", 0},
        {"7", "7", 1},
        {"123", "123", 3},
        {"1234", "123", 3},     // a fourth digit is ignored
        {"98765", "987", 3},
        {"0", "0", 0},          // 0 on an empty entry: not counted
        {"00", "0", 0},
        {"005", "5", 1},
        {"070", "70", 2},
        {"500", "500", 3},
        {"0501", "501", 3},
    };
    SeededGate seed({0, 10, 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
        openAndSettle();
        typeOnGate(h(), gate_, c.keys);
        EXPECT_EQ(gate_->entryText(), c.entry);
        EXPECT_EQ(gate_->enteredKeyCount, c.counted);
    }
}

TEST_F(GateTest, QuestionsFromTheSeededSource) {
    struct Case {
        uint32_t op, a, b;
        const char* question;
        int answer;
        int operation;
    };
    const Case cases[] = {
        {0, 41, 7, "42 + 8 =", 50, QuiboParentalGateX::Addition},
        {0, 98, 49, "99 + 50 =", 149, QuiboParentalGateX::Addition},   // the largest answer
        {2, 0, 0, "1 + 1 =", 2, QuiboParentalGateX::Addition},         // only the lowest bit picks the operation
        {1, 9, 44, "45 - 10 =", 35, QuiboParentalGateX::Subtraction},  // the larger number comes first
        {3, 60, 20, "61 - 21 =", 40, QuiboParentalGateX::Subtraction},
        {1, 4, 4, "5 - 5 =", 0, QuiboParentalGateX::Subtraction},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, "46 - 4 =", 42, QuiboParentalGateX::Subtraction},  // 2^32-1 mod 99 = 3, mod 50 = 45
        {0, 99, 50, "1 + 1 =", 2, QuiboParentalGateX::Addition},       // the ranges wrap: 1 to 99 and 1 to 50
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        SeededGate seed({c.op, c.a, c.b});
        open();
        EXPECT_EQ(gate_->questionLabel->getString(), c.question);
        EXPECT_EQ(gate_->expectedAnswer, c.answer);
        EXPECT_EQ(gate_->operation, c.operation);
    }
}

TEST_F(GateTest, UnseededQuestionsStayInTheirRangesAndUseBothOperations) {
    bool seen[2] = {false, false};
    for (int i = 0; i < 200; ++i) {
        open();
        int a = 0, b = 0;
        char sign = 0;
        ASSERT_EQ(std::sscanf(gate_->questionLabel->getString().c_str(), "%d %c %d =", &a, &sign, &b), 3);
        seen[gate_->operation] = true;
        if (sign == '+') {
            EXPECT_TRUE(a >= 1 && a <= 99 && b >= 1 && b <= 50) << a << " + " << b;
            EXPECT_EQ(gate_->expectedAnswer, a + b);
        } else {
            ASSERT_EQ(sign, '-');
            EXPECT_GE(a, b);
            EXPECT_TRUE(a >= 1 && a <= 99 && b >= 1 && b <= 50) << a << " - " << b;
            EXPECT_EQ(gate_->expectedAnswer, a - b);
        }
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(GateTest, DoneComparesTheEntryWithTheAnswer) {
    struct Case {
        const char* what;
        std::vector<uint32_t> seed;
        const char* keys;
        bool right;
    };
    const std::vector<Case> cases = {
        {"right sum", {0, 41, 7}, "50", true},
        {"right difference", {1, 9, 44}, "35", true},
        {"largest answer, three digits", {0, 98, 49}, "149", true},
        {"wrong answer", {0, 41, 7}, "51", false},
        {"a digit too many is ignored, the rest is wrong", {0, 41, 7}, "5000", false},
        {"untouched 0 for a sum", {0, 41, 7}, "", false},
        {"untouched 0 for equal numbers", {1, 4, 4}, "", true},
        {"zeros typed for equal numbers", {1, 4, 4}, "00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeededGate seed(c.seed);
        openAndSettle();
        typeOnGate(h(), gate_, c.keys);
        h().tap(testsupport::gateDoneAt(gate_));
        pel::Label* result = resultLabel();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getString(), c.right ? "Verification Successful!" : "Verification Failed!");
        const pel::Color3B want = c.right ? pel::Color3B(0, 255, 0) : pel::Color3B(255, 0, 0);
        EXPECT_TRUE(result->getColor() == want);
        EXPECT_EQ(events(), c.right ? "done" : "");
        h().stepSeconds(1.1f);
        EXPECT_EQ(events(), c.right ? "done cancel" : "cancel");
    }
}

// Right or wrong, the result is logged as the label reads; a wrong one also
// shakes the panel (back to where it was within the result's second) and
// sounds, a right one does neither.
TEST_F(GateTest, AWrongAnswerShakesAndSoundsBeforeTheGateCloses) {
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        SeededGate seed({0, 41, 7});  // 42 + 8
        openAndSettle();
        typeOnGate(h(), gate_, right ? "50" : "51");
        const float x0 = gate_->panelBackground->getPositionX();
        testsupport::EffectStarts uhOh("Sounds/gate_wrong.wav");
        pel::logcapture::clear();
        h().tap(testsupport::gateDoneAt(gate_));
        float widest = 0;
        for (int f = 0; f < 30; ++f) {
            h().step();
            widest = std::max(widest, std::abs(gate_->panelBackground->getPositionX() - x0));
        }
        EXPECT_EQ(pel::logcapture::count(right ? "Verification Successful!" : "Verification Failed!"), 1u);
        EXPECT_EQ(uhOh.any(), !right);
        if (right) {
            EXPECT_EQ(widest, 0.0f);
        } else {
            EXPECT_GT(widest, 10.0f) << "the panel shakes";
        }
        EXPECT_FLOAT_EQ(gate_->panelBackground->getPositionX(), x0) << "and comes back before the slide-out";
        EXPECT_TRUE(onStage());
        h().stepSeconds(2.6f);
        EXPECT_FALSE(onStage());
    }
}

// The back key is the gate's Cancel while it is on stage (dropping in,
// waiting, sliding out): the scene below never hears it. Once the gate has
// gone the scene has its key again.
TEST_F(GateTest, TheBackKeyIsTheGatesCancelAndReachesNothingBelow) {
    open();
    caller_->setKeypadEnabled(true);
    h().step(10);  // still dropping in
    h().backKey();
    EXPECT_EQ(events(), "cancel");
    h().step(20);
    h().backKey();  // sliding out: still the gate's, and nothing more happens
    EXPECT_EQ(events(), "cancel");
    EXPECT_EQ(caller_->sceneBackKeys, 0);
    h().stepSeconds(1.6f);
    EXPECT_FALSE(onStage());
    h().backKey();
    EXPECT_EQ(caller_->sceneBackKeys, 1);
}

TEST_F(GateTest, CallbacksComeInOrderAndTheGateRemovesItself) {
    struct Case {
        const char* what;
        const char* keys;  // "C" is the Cancel key, "D" Done
        const char* events;
        int cancelAfterFrames;  // frames from the last key to the cancel callback
    };
    const Case cases[] = {
        {"right answer: done at once, cancel 1 s later", "50D", "done cancel", 60},
        {"wrong answer: cancel only, 1 s later", "7D", "cancel", 60},
        {"Cancel: cancel at once", "5C", "cancel", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeededGate seed({0, 41, 7});
        openAndSettle();
        int lastKeyFrame = 0;
        for (const char* k = c.keys; *k; ++k) {
            Vec2 at = *k == 'C' ? testsupport::gateCancelAt(gate_)
                      : *k == 'D' ? testsupport::gateDoneAt(gate_)
                                  : testsupport::gateDigitAt(gate_, *k - '0');
            h().touchDown(at);
            h().step();
            h().touchUp(at);
            lastKeyFrame = caller_->frame;
            h().step();
        }
        h().stepSeconds(1.05f);
        EXPECT_EQ(events(), c.events);
        ASSERT_FALSE(caller_->events.empty());
        const Caller::Event& cancel = caller_->events.back();
        EXPECT_EQ(cancel.what, "cancel");
        EXPECT_NEAR(cancel.frame - lastKeyFrame, c.cancelAfterFrames, 2);
        for (const auto& e : caller_->events) EXPECT_EQ(e.arg, nullptr) << e.what;
        EXPECT_TRUE(onStage());  // still sliding out
        h().stepSeconds(1.6f);
        EXPECT_FALSE(onStage());
        EXPECT_EQ(events(), c.events);  // nothing more
    }
}

TEST_F(GateTest, DropsInFromAboveAndRestsAFewPointsUp) {
    open();
    const float winH = h().director()->getWinSize().height;
    h().step();
    EXPECT_GT(gate_->getPositionY(), 0.5f * winH);  // starts one window height up
    h().stepSeconds(1.6f);
    EXPECT_NEAR(gate_->getPositionX(), 0.0f, 1e-3);
    EXPECT_NEAR(gate_->getPositionY(), 0.05f * winH, 0.5f);
}

TEST_F(GateTest, WorksWithoutTargetOrCallbacks) {
    struct Case {
        const char* what;
        bool target, callbacks;
        const char* keys;
    };
    const Case cases[] = {
        {"no target, right answer", false, true, "50"},
        {"no callbacks, right answer", true, false, "50"},
        {"neither, wrong answer", false, false, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeededGate seed({0, 41, 7});
        open(c.target, c.callbacks);
        h().stepSeconds(1.6f);
        typeOnGate(h(), gate_, c.keys);
        h().tap(testsupport::gateDoneAt(gate_));
        EXPECT_NE(resultLabel(), nullptr);
        h().stepSeconds(2.7f);
        EXPECT_FALSE(onStage());
        EXPECT_EQ(events(), "");
    }
}

TEST_F(GateTest, KeysAreSpentOnceDoneIsPressed) {
    SeededGate seed({0, 41, 7});
    openAndSettle();
    typeOnGate(h(), gate_, "50");
    h().tap(testsupport::gateDoneAt(gate_));
    h().tap(testsupport::gateDoneAt(gate_));           // a second Done shares nothing more
    typeOnGate(h(), gate_, "1");                       // digits no longer change the entry
    EXPECT_EQ(gate_->entryText(), "50");
    h().tap(testsupport::gateCancelAt(gate_));         // Cancel during the result starts the slide-out
    EXPECT_EQ(events(), "done cancel");
    h().stepSeconds(1.2f);                             // the end of the blink closes nothing twice
    EXPECT_EQ(events(), "done cancel");
    h().stepSeconds(1.6f);
    EXPECT_FALSE(onStage());
}

TEST_F(GateTest, KeysWinOverTheSceneButtonsBelow) {
    SeededGate seed({0, 41, 7});
    // A scene button that will lie right under key 5, in a menu on stage
    // before the gate (as the end scene's share button is).
    pel::MenuItemImage* below = nullptr;
    open(true, true, [&] {
        below = pel::MenuItemImage::create("QuiboParentalControls/pgx_btn_default.png", "", caller_,
                                           menu_selector(Caller::tapped));
        pel::Menu* menu = pel::Menu::create({below});
        menu->setPosition(Vec2());
        caller_->addChild(menu, 10);
    });
    h().stepSeconds(1.6f);
    below->setPosition(testsupport::gateDigitAt(gate_, 5));
    h().tap(testsupport::gateDigitAt(gate_, 5));
    EXPECT_EQ(gate_->entryText(), "5");
    EXPECT_EQ(caller_->sceneButtonTaps, 0);
}

// Every key is a comfortable target on the smallest frame at the end
// scene's scale.
TEST_F(GateTest, KeysAreAtLeast96PixelsAcross) {
    openAndSettle();
    std::vector<pel::MenuItem*> keys;
    for (size_t i = 0; i < gate_->digitKeys->count(); ++i) keys.push_back(gate_->digitKeys->at<pel::MenuItem>(i));
    keys.push_back(testsupport::gateCommandKey(gate_, 0));
    keys.push_back(testsupport::gateCommandKey(gate_, 1));
    for (pel::MenuItem* k : keys) {
        const pel::Size s = k->getContentSize();
        const Vec2 a = k->convertToWorldSpace(Vec2());
        const Vec2 b = k->convertToWorldSpace(Vec2(s.width, s.height));
        EXPECT_GE(b.x - a.x, 96.0f) << "key tag " << k->getTag();
        EXPECT_GE(b.y - a.y, 96.0f) << "key tag " << k->getTag();
    }
}

class GatePhoneTest : public GateTest {
protected:
    pel::Size frameSize() const override { return pel::Size(720, 1280); }
};

void saveShot(pel::OffscreenView& view, const char* name) {
    std::filesystem::create_directories(PEL_GATE_SHOTS);
    EXPECT_TRUE(view.saveFramePNG(std::string(PEL_GATE_SHOTS) + "/" + name));
}

// The panel drawn on both frames, with a question and a typed answer; the
// whole panel lies inside the window once it has dropped in.
TEST_F(GateTest, DrawnOnTheTabletFrame) {
    auto view = drawFromHere();
    ASSERT_TRUE(view);
    SeededGate seed({0, 41, 7});
    openAndSettle();
    typeOnGate(h(), gate_, "50");
    saveShot(*view, "gate_768x1024.png");
    expectPanelInsideTheWindow();
    // A wrong answer, in the middle of its shake.
    h().stepSeconds(3.0f);
    openAndSettle();
    typeOnGate(h(), gate_, "51");
    h().tap(testsupport::gateDoneAt(gate_));
    h().step(10);
    saveShot(*view, "gate_wrong_768x1024.png");
}

TEST_F(GatePhoneTest, DrawnOnThePhoneFrame) {
    auto view = drawFromHere();
    ASSERT_TRUE(view);
    SeededGate seed({1, 9, 44});
    openAndSettle();
    typeOnGate(h(), gate_, "35");
    h().tap(testsupport::gateDoneAt(gate_));
    h().step(10);
    saveShot(*view, "gate_720x1280.png");
    EXPECT_EQ(events(), "done");
    expectPanelInsideTheWindow();
}

}  // namespace
