#include "QuiboParentalGateX.h"

#include <stdlib.h>

#include <cstdio>
#include <string>

#include "ScreenEdge.h"
#include "SoundManager.h"
#include "pel/actions/ActionEase.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"
#include "pel/base/Log.h"
#include "pel/input/TouchDispatcher.h"
#include "pel/scene/Director.h"
#include "pel/ui/MenuItem.h"

using namespace pel;

namespace {

const char* const kFont = "fonts/Roboto-Bold.ttf";
const char* const kKeyNormal = "QuiboParentalControls/pgx_btn_default.png";
const char* const kKeyPressed = "QuiboParentalControls/pgx_btn_pressed.png";

QuiboParentalGateX::RandomSource& randomSource() {
    static QuiboParentalGateX::RandomSource source;
    return source;
}

// Label sizes are design points; the director draws pictures at 1 / scale.
Label* gateLabel(const std::string& text, float size) {
    return Label::create(text, kFont, size / Director::getInstance()->getContentScaleFactor());
}

// A keypad key: the key picture with its label in the middle.
MenuItemImage* key(const std::string& text, float labelSize, Ref* target, SEL_MenuHandler handler) {
    MenuItemImage* item = MenuItemImage::create(kKeyNormal, kKeyPressed, target, handler);
    Label* label = gateLabel(text, labelSize);
    label->setPosition(item->getContentSize().width * 0.5f, item->getContentSize().height * 0.5f);
    item->addChild(label, 1);
    return item;
}

}  // namespace

void QuiboParentalGateX::setRandomSource(RandomSource source) { randomSource() = std::move(source); }

uint32_t QuiboParentalGateX::nextRandom() {
    const RandomSource& source = randomSource();
    return source ? source() : arc4random();
}

QuiboParentalGateX* QuiboParentalGateX::create(Ref* target, SEL_CallFuncO done, SEL_CallFuncO cancel) {
    auto* gate = new QuiboParentalGateX();
    if (!gate->initGate(target, done, cancel)) {
        delete gate;
        return nullptr;
    }
    gate->autorelease();
    return gate;
}

bool QuiboParentalGateX::initGate(Ref* target, SEL_CallFuncO done, SEL_CallFuncO cancel) {
    if (!Layer::init()) return false;
    target_ = target;
    done_ = done;
    cancel_ = cancel;
    enteredKeyCount = 0;
    winSize = Director::getInstance()->getWinSize();
    buildPanel();
    buildKeypad();
    setCase();
    return true;
}

void QuiboParentalGateX::buildPanel() {
    panelBackground = Sprite::create("QuiboParentalControls/pgx_background.png");
    panelBackground->setPosition(0.5f * winSize.width, 0.5f * winSize.height);
    addChild(panelBackground);
    ScreenEdge::fitWidth(panelBackground, winSize.width);  // whole on the narrowest phones
    const Size bg = panelBackground->getContentSize();

    Sprite* icon = Sprite::create("Icon@2x.png");
    icon->setPosition(0.6f * icon->getContentSize().width, 0.9f * bg.height);
    icon->setScale(0.65f);
    panelBackground->addChild(icon);

    questionLabel = gateLabel("", 50);
    questionLabel->setColor(Color3B(255, 0, 0));
    questionLabel->setPosition(0.3f * bg.width, 0.62f * bg.height);
    panelBackground->addChild(questionLabel);

    Sprite* entryBox = Sprite::create("QuiboParentalControls/pgx_edit_box.png");
    entryBox->setPosition(0.7f * bg.width, 0.62f * bg.height);
    panelBackground->addChild(entryBox);
    entryLabel = gateLabel("0", 35);
    entryLabel->setColor(Color3B(0, 0, 0));
    entryLabel->setPosition(0.5f * entryBox->getContentSize().width, 0.5f * entryBox->getContentSize().height);
    entryBox->addChild(entryLabel);
}

void QuiboParentalGateX::buildKeypad() {
    Sprite* keypad = Sprite::create("QuiboParentalControls/pgx_keypad_base.png");
    const Size k = keypad->getContentSize();
    keypad->setPosition(0.5f * panelBackground->getContentSize().width, 0.5f * k.height);
    panelBackground->addChild(keypad);

    digitKeys = Array::createWithCapacity(10);
    const SEL_MenuHandler digit = menu_selector(QuiboParentalGateX::numericBtnCallback);
    for (int n = 0; n <= 9; ++n) {
        MenuItemImage* item = key(std::to_string(n), 35, this, digit);
        item->setTag(n);
        const Size kk = item->getContentSize();
        if (n == 0) {
            item->setPosition(0.5f * k.width, 0.8f * kk.height);
        } else {
            const int column = (n - 1) % 3, row = 3 - (n - 1) / 3;
            item->setPosition(0.9f * kk.width + 1.225f * kk.width * column, 0.75f * kk.height + 1.3f * kk.height * row);
        }
        digitKeys->addObject(item);
    }
    digitMenu = Menu::create();
    for (size_t i = 0; i < digitKeys->count(); ++i) digitMenu->addChild(digitKeys->at<MenuItem>(i));
    digitMenu->setPosition(Vec2());
    keypad->addChild(digitMenu, 1);

    MenuItemImage* cancel = key("Cancel", 18, this, menu_selector(QuiboParentalGateX::removeFromParentWithAnimation));
    const Size kk = cancel->getContentSize();
    cancel->setPosition(0.9f * kk.width, 0.8f * kk.height);
    MenuItemImage* done = key("Done", 25, this, menu_selector(QuiboParentalGateX::doneTapped));
    done->setPosition(k.width - 0.91f * kk.width, 0.8f * kk.height);
    commandMenu = Menu::create({cancel, done});
    commandMenu->setPosition(Vec2());
    keypad->addChild(commandMenu, 1);
}

void QuiboParentalGateX::setCase() {
    expectedAnswer = 0;
    operation = static_cast<int>(nextRandom() & 1u);
    const int a = static_cast<int>(nextRandom() % 99u) + 1;
    const int b = static_cast<int>(nextRandom() % 50u) + 1;
    char text[32];
    if (operation == Addition) {
        std::snprintf(text, sizeof text, "%d + %d =", a, b);
        expectedAnswer = a + b;
    } else {
        const int larger = a > b ? a : b, smaller = a > b ? b : a;
        std::snprintf(text, sizeof text, "%d - %d =", larger, smaller);
        expectedAnswer = larger - smaller;
    }
    questionLabel->setString(text);
}

const std::string& QuiboParentalGateX::entryText() const { return entryLabel->getString(); }

void QuiboParentalGateX::onEnter() {
    Layer::onEnter();
    setPosition(0, winSize.height);
    runAction(EaseElasticOut::create(MoveBy::create(1.5f, Vec2(0, -0.95f * winSize.height)), 0.5f));
    Director::getInstance()->getTouchDispatcher()->grabKeypad(this);
}

void QuiboParentalGateX::onExit() {
    Director::getInstance()->getTouchDispatcher()->releaseKeypad(this);
    Layer::onExit();
}

void QuiboParentalGateX::keyBackClicked() { removeFromParentWithAnimation(nullptr); }

// ---------------------------------------------------------------- keys

void QuiboParentalGateX::numericBtnCallback(Ref* sender) {
    auto* keyNode = dynamic_cast<Node*>(sender);
    if (!keyNode || answered_ || closing_ || enteredKeyCount >= 3) return;
    const int digit = keyNode->getTag();
    if (digit < 0 || digit > 9) return;
    const std::string& entry = entryText();
    if (entry == "0") {
        if (digit == 0) return;  // a leading zero changes nothing
        entryLabel->setString(std::to_string(digit));
    } else {
        entryLabel->setString(entry + std::to_string(digit));
    }
    ++enteredKeyCount;
}

void QuiboParentalGateX::doneBtnCallback() {
    if (answered_ || closing_) return;
    answered_ = true;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%d", expectedAnswer);
    const bool right = entryText() == expected;
    pel::log("parental gate: %s", right ? "Verification Successful!" : "Verification Failed!");
    Label* result = gateLabel(right ? "Verification Successful!" : "Verification Failed!", 35);
    result->setColor(right ? Color3B(0, 255, 0) : Color3B(255, 0, 0));
    const Size bg = panelBackground->getContentSize();
    result->setPosition(0.5f * bg.width, 0.74f * bg.height);
    result->setName("gateResult");
    panelBackground->addChild(result, 2);
    result->runAction(Sequence::create(
        Blink::create(1.0f, 3),
        CallFuncO::create(this, callfuncO_selector(QuiboParentalGateX::removeFromParentWithAnimation), nullptr)));
    if (right) {
        call(done_);
    } else {
        shakePanel();
        SoundManager::sharedSoundManager()->playWrongAnswer();
    }
}

// A short side-to-side shake that ends where it started, well inside the
// result's blinking second.
void QuiboParentalGateX::shakePanel() {
    const float d = 0.025f * winSize.width;
    panelBackground->runAction(Sequence::create(MoveBy::create(0.05f, Vec2(d, 0)), MoveBy::create(0.1f, Vec2(-2 * d, 0)),
                                                MoveBy::create(0.1f, Vec2(2 * d, 0)), MoveBy::create(0.1f, Vec2(-2 * d, 0)),
                                                MoveBy::create(0.05f, Vec2(d, 0)), nullptr));
}

// ---------------------------------------------------------------- closing

void QuiboParentalGateX::call(SEL_CallFuncO callback) {
    if (!callback) return;
    if (Ref* target = target_.get()) (target->*callback)(nullptr);
}

void QuiboParentalGateX::removeFromParentWithAnimation(Ref*) {
    if (closing_) return;
    closing_ = true;
    RefPtr<QuiboParentalGateX> self(this);  // the callback may drop the caller's reference
    stopAllActions();                       // a drop still under way gives way to the slide-out
    runAction(Sequence::create(
        EaseElasticOut::create(MoveBy::create(1.5f, Vec2(0, 1.5f * panelBackground->getContentSize().height)), 1.5f),
        CallFunc::create(this, callfunc_selector(QuiboParentalGateX::removeFromParent))));
    call(cancel_);
}

void QuiboParentalGateX::removeFromParent() { Node::removeFromParentAndCleanup(true); }
