// A panel for grown-ups: it drops in over the running scene, asks a sum or a
// difference ("%d + %d =", "%d - %d =") and takes the answer on its keypad.
// A right answer calls the caller's done callback; whenever the panel starts
// to slide away (after any answer, or on Cancel) the cancel callback runs.
// Callbacks are members of the target taking one object (always null here);
// the target is only observed, and either callback may be absent.
//
// The gate takes no touches itself; its keys are menu buttons, registered
// after the scene's, so they win where they overlap the scene's buttons.
// Once Done is pressed the keys are spent: the result blinks, the panel goes
// (a wrong answer also shakes the panel and sounds a soft "uh-oh"); the
// result is logged as the label reads. While the gate is on stage it holds
// the device keys: the back key is its Cancel and never reaches the scene
// below, so no link out can be left by a key into another scene.
#pragma once

#include <cstdint>
#include <functional>

#include "pel/base/Containers.h"
#include "pel/base/RefPtr.h"
#include "pel/scene/Scene.h"
#include "pel/scene/Sprite.h"
#include "pel/ui/Label.h"
#include "pel/ui/Menu.h"

class QuiboParentalGateX : public pel::Layer {
public:
    enum Operation { Addition = 0, Subtraction = 1 };

    static QuiboParentalGateX* create(pel::Ref* target, pel::SEL_CallFuncO done, pel::SEL_CallFuncO cancel);

    // Where the question's numbers come from: uniform 32-bit values. Null
    // (the default) is the C library's arc4random.
    using RandomSource = std::function<uint32_t()>;
    static void setRandomSource(RandomSource source);

    // Draws a new question and its expected answer.
    void setCase();

    void onEnter() override;  // drops in from above, takes the keys
    void onExit() override;   // gives the keys back
    void keyBackClicked() override;  // as Cancel
    void keyMenuClicked() override {}
    void numericBtnCallback(pel::Ref* key);  // a digit key; its tag is the digit
    void doneBtnCallback();
    // Cancel, and the end of the result display: slides out, then removes
    // itself; the cancel callback runs as the slide starts. Once only.
    void removeFromParentWithAnimation(pel::Ref* sender);
    void removeFromParent();

    // What the entry shows ("0" when empty).
    const std::string& entryText() const;

    int operation = Addition;
    int expectedAnswer = 0;
    int enteredKeyCount = 0;  // key presses that changed the entry (0 to 3)
    pel::Label* questionLabel = nullptr;
    pel::Label* entryLabel = nullptr;
    pel::Sprite* panelBackground = nullptr;
    pel::RefPtr<pel::Array> digitKeys;  // keys 0 to 9, by index
    pel::Menu* digitMenu = nullptr;
    pel::Menu* commandMenu = nullptr;
    pel::Size winSize;

private:
    QuiboParentalGateX() = default;
    bool initGate(pel::Ref* target, pel::SEL_CallFuncO done, pel::SEL_CallFuncO cancel);
    void buildPanel();
    void buildKeypad();
    void doneTapped(pel::Ref*) { doneBtnCallback(); }
    void shakePanel();
    void call(pel::SEL_CallFuncO callback);
    static uint32_t nextRandom();

    pel::WeakPtr<pel::Ref> target_;
    pel::SEL_CallFuncO done_ = nullptr;
    pel::SEL_CallFuncO cancel_ = nullptr;
    bool answered_ = false;  // Done was pressed
    bool closing_ = false;   // the slide-out has started
};
