#include "ExitDialog.h"

#include "SoundManager.h"
#include "ScreenEdge.h"
#include "pel/actions/ActionEase.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"
#include "pel/scene/Director.h"
#include "pel/scene/Sprite.h"
#include "pel/ui/Label.h"
#include "pel/ui/Menu.h"
#include "pel/ui/MenuItem.h"

using namespace pel;

ExitDialog* ExitDialog::create(Ref* target, const char* text, SEL_CallFuncO callback) {
    auto* d = new ExitDialog();
    d->initDialog(target, text, callback);
    d->autorelease();
    return d;
}

namespace {
// Of the panel's width, what the question may take: the border's inside.
constexpr float kQuestionShare = 0.86f;
}  // namespace

bool ExitDialog::initDialog(Ref* target, const char* text, SEL_CallFuncO callback) {
    winSize_ = Director::getInstance()->getWinSize();
    initWithColor(Color4B(0, 0, 0, 0), winSize_.width, winSize_.height);
    setPosition(Vec2());
    target_ = target;
    callback_ = callback;
    text_ = text ? text : "";
    setTouchEnabled(true);

    const float boxW = 0.7f * winSize_.width, boxH = 0.4f * winSize_.width;
    LayerColor* box = LayerColor::create(Color4B(139, 119, 101, 250), boxW, boxH);
    box->ignoreAnchorPointForPosition(false);
    box->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    addChild(box);

    Sprite* picture = Sprite::create("Popup/background.png");
    picture->setPosition(boxW * 0.5f, boxH * 0.5f);
    box->addChild(picture);
    ScreenEdge::fitWidth(picture, winSize_.width);  // whole on the narrowest phones

    const float scale = Director::getInstance()->getContentScaleFactor();
    Label* question = Label::create("Do you want to quit ?", "Fonts/GROBOLD.ttf", 40.0f / scale);
    question->setColor(Color3B(0, 0, 0));
    question->setPosition(boxW * 0.5f, boxH * 0.65f);
    // Inside the panel's border wherever the panel was drawn smaller.
    const float room = kQuestionShare * picture->getContentSize().width * picture->getScaleX();
    if (question->getContentSize().width > room) question->setScale(room / question->getContentSize().width);
    box->addChild(question);

    MenuItemImage* yes =
        MenuItemImage::create("Popup/yes.png", "Popup/yes.png", this, menu_selector(ExitDialog::destroySelf));
    yes->setPosition(boxW * 0.75f, boxH * 0.25f);
    MenuItemImage* no = MenuItemImage::create("Popup/no.png", "Popup/no.png", this, menu_selector(ExitDialog::noTapped));
    no->setPosition(boxW * 0.3f, boxH * 0.25f);
    Menu* menu = Menu::create({yes, no});
    menu->setPosition(Vec2());
    box->addChild(menu);
    return true;
}

void ExitDialog::destroySelf(Ref*) {
    runAction(Sequence::create(EaseBounceInOut::create(ScaleTo::create(0.25f, 0)),
                               CallFunc::create(this, callfunc_selector(ExitDialog::quitGame))));
}

void ExitDialog::closeDialog() {
    runAction(Sequence::create(EaseBounceInOut::create(ScaleTo::create(0.25f, 0)),
                               CallFunc::create(this, callfunc_selector(ExitDialog::removeExitDialog))));
}

void ExitDialog::quitGame() {
    SoundManager::sharedSoundManager()->pauseBackgroundMusic();
    Director::getInstance()->end();
}

void ExitDialog::removeExitDialog() {
    RefPtr<ExitDialog> self(this);  // the callback may drop the caller's last reference
    if (Ref* target = target_.get())
        if (callback_) (target->*callback_)(nullptr);
    removeFromParent();
}
