#include "MainMenuScene.h"

#include "ServerEntry.h"

#include "AlbumScene.h"
#include "BuildSettings.h"
#include "DressKeeper.h"
#include "DressPicture.h"
#include "DressSteps.h"
#include "GameManager.h"
#include "GoogleAnalyticsX.h"
#include "QuiboAdServiceX.h"
#include "LinkOut.h"
#include "SoundManager.h"
#include "StepOrder.h"
#include "pel/actions/ActionEase.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"
#include "pel/base/Log.h"
#include "pel/fx/ParticleSystem.h"

using namespace pel;

MainMenuScene* MainMenuScene::create() { return make<MainMenuScene>(); }

Scene* MainMenuScene::scene() { return wrap(create()); }

void MainMenuScene::onEnter() {
    BaseScene::onEnter();
    if (iconsBannerAsked_) return;
    iconsBannerAsked_ = true;
    ServerEntry::addIconsBanner(this);
}

bool MainMenuScene::init() {
    if (!BaseScene::init()) return false;
    GameManager* gm = GameManager::sharedGameManager();
    gm->isGameplayScene = false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Main Screen");
    SoundManager::sharedSoundManager()->playBackgroundMusic("Sounds/background_loop.wav");
    setKeypadEnabled(true);
    setBackground("Images/1_MainMenu/bg_mainmenu.png");
    setButtons();
    // The fade only times the spoken title: it starts one second from now.
    runAction(Sequence::create(FadeTo::create(1.0f, 255),
                               CallFunc::create(SoundManager::sharedSoundManager(),
                                                callfunc_selector(SoundManager::playVoiceTitle))));
    gm->checkAfterFisrtSession();
    ParticleSystem* sparkles = ParticleSystem::create("Particles/endgameParticle.plist");
    sparkles->setPosition(backgroundSize.width * 0.5f, backgroundSize.height * 0.5f);
    background->addChild(sparkles, 50);
    setTouchEnabled(false);
    return true;
}

namespace {
// Forever: grow to `peak` and back in `half` seconds each way.
ActionInterval* pulse(float half, float peak) {
    return RepeatForever::create(Sequence::create(ScaleTo::create(half, peak), ScaleTo::create(half, 1.0f)));
}
ActionInterval* breathe(float half) {
    ScaleBy* grow = ScaleBy::create(half, 1.05f);
    return RepeatForever::create(Sequence::create(grow, grow->reverse()));
}
}  // namespace

void MainMenuScene::setButtons() {
    const float bgW = backgroundSize.width, bgH = backgroundSize.height;

    // The title is a plain picture: it does not react to touches.
    Sprite* title = Sprite::create("Images/1_MainMenu/title.png");
    title->setPosition(bgW * 0.37f, bgH - title->getContentSize().height * 1.1f);
    title->setScale(0.9f);
    title->setName("title");
    background->addChild(title);

    playButton = MenuItemImage::create("Images/1_MainMenu/button_play.png", "Images/1_MainMenu/button_play.png", this,
                                       menu_selector(MainMenuScene::playButtonCallBack));
    playButton->setPosition(bgW * 0.35f, bgH * 0.48f);
    playButton->runAction(pulse(0.5f, 1.075f));

    MenuItemImage* appOfDay = MenuItemImage::create("1_MainMenu/appofday.png", "1_MainMenu/appofday.png", this,
                                                    menu_selector(MainMenuScene::AppOfTheDayButtonCallback));
    appOfDay->setPosition(bgW * 0.72f, bgH * 0.18f);
    appOfDay->runAction(pulse(0.5f, 1.075f));

    feedbackButton = MenuItemImage::create("Images/1_MainMenu/feedback_button.png",
                                           "Images/1_MainMenu/feedback_button.png", this,
                                           menu_selector(MainMenuScene::onFeedbackButtonClicked));
    // Its own place on the wall right of the play button, above the gift
    // and clear of Parents, whole on the narrowest phones too.
    feedbackButton->setPosition(bgW * 0.62f, bgH * 0.32f);
    feedbackButton->runAction(breathe(0.75f));
    feedbackButton->setVisible(GameManager::sharedGameManager()->gameCompleted);

    MenuItemImage* forParents = MenuItemImage::create("Images/1_MainMenu/for_parents.png",
                                                      "Images/1_MainMenu/for_parents.png", this,
                                                      menu_selector(MainMenuScene::ppxBtnCalled));
    forParents->setPosition(forParents->getContentSize().width * 1.5f, forParents->getContentSize().height * 1.5f);

    // Built but kept hidden: nothing in the game shows it.
    moreFunButton = MenuItemImage::create("Images/1_MainMenu/button_morefun.png",
                                          "Images/1_MainMenu/button_morefun.png", this,
                                          menu_selector(MainMenuScene::moreFunButtonCallBack));
    moreFunButton->setPosition(playButton->getPositionX(), bgH * 0.18f);
    moreFunButton->runAction(breathe(0.5f));
    moreFunButton->setVisible(false);

    albumButton = MenuItemImage::create("Images/1_MainMenu/button_album.png", "Images/1_MainMenu/button_album.png",
                                        this, menu_selector(MainMenuScene::albumButtonCallBack));
    albumButton->setName("album");
    // Below the play button, above Parents, clear of the star on its right.
    albumButton->setPosition(bgW * 0.32f, bgH * 0.285f);
    albumButton->runAction(breathe(0.75f));

    // The menu's own buttons first, in the order the game has always had them; the album and continue after them.
    Array* items = Array::create();
    for (MenuItem* item : {static_cast<MenuItem*>(playButton), static_cast<MenuItem*>(appOfDay),
                           static_cast<MenuItem*>(feedbackButton), static_cast<MenuItem*>(forParents),
                           static_cast<MenuItem*>(moreFunButton), static_cast<MenuItem*>(albumButton)})
        items->addObject(item);
    DressRecord dress;
    if (DressKeeper::getInstance()->stored(dress)) {
        continueButton = MenuItemImage::create("Images/1_MainMenu/button_continue.png",
                                               "Images/1_MainMenu/button_continue.png", this,
                                               menu_selector(MainMenuScene::continueButtonCallBack));
        continueButton->setName("continue");
        continueButton->setPosition(bgW * 0.66f, bgH * 0.5f);
        const Size ring = continueButton->getContentSize();
        if (Sprite* picture = DressPicture::dress(dress)) {
            // Inside the ring's cream middle: a dress 0.7 of the button
            // across, a square of cloth (before the cutting) 0.5.
            const Size p = picture->getContentSize();
            const float share = DressSteps::isCutOut(dress.step) ? 0.7f : 0.5f;
            const float fit = share * ring.width / std::max(p.width, p.height);
            picture->setScale(fit);
            picture->setPosition(0.5f * ring.width, 0.5f * ring.height);
            continueButton->addChild(picture, 1);
        }
        Sprite* badge = Sprite::create("Images/1_MainMenu/continue_badge.png");
        badge->setPosition(0.86f * ring.width, 0.16f * ring.height);
        continueButton->addChild(badge, 2);
        continueButton->runAction(breathe(0.75f));
        items->addObject(continueButton);
    }
    Menu* menu = Menu::createWithArray(items);
    menu->setPosition(Vec2());
    background->addChild(menu, 0);
    GameManager::sharedGameManager()->activeMenu = menu;
}

void MainMenuScene::enableTouches(Ref*) {
    exitDialog = nullptr;  // the dialog closes itself right after this call
    if (Menu* m = GameManager::sharedGameManager()->activeMenu.get()) m->setEnabled(true);
}

void MainMenuScene::disableTouches() {
    if (Menu* m = GameManager::sharedGameManager()->activeMenu.get()) m->setEnabled(false);
}

void MainMenuScene::playButtonCallBack(Ref*) {
    StepOrder::goNext(this);
    SoundManager::sharedSoundManager()->playButtonClick();
}

void MainMenuScene::continueButtonCallBack(Ref*) {
    DressRecord dress;
    if (!DressKeeper::getInstance()->stored(dress)) return;
    Scene* next = DressSteps::open(dress);
    if (!next) return;
    pel::log("dress: continuing at %s", dress.step.c_str());
    disableTouches();
    fadeTo(next);
    SoundManager::sharedSoundManager()->playButtonClick();
}

void MainMenuScene::albumButtonCallBack(Ref*) {
    disableTouches();
    fadeTo(AlbumScene::scene());
    SoundManager::sharedSoundManager()->playButtonClick();
}

void MainMenuScene::AppOfTheDayButtonCallback(Ref*) {
    GoogleAnalyticsX::GA_sendEvent("Game_Play", "Button", "AppOfTheDay");
    QuiboAdServiceX::sharedQuiboAdServiceX()->QAS_RM_ShowAppOfTheDay();
}

void MainMenuScene::onFeedbackButtonClicked(Ref*) { LinkOut::ask(LinkOut::ratePage()); }

void MainMenuScene::ppxBtnCalled(Ref*) {
    const char* url = GameManager::sharedGameManager()->promoPublisher == 1 ? BuildSettings::Game::privacyPolicyUrl()
                                                                            : BuildSettings::Game::siblingPublisherUrl();
    LinkOut::ask(LinkOut::address(url, {"Game_Play", "Button", "More Fun"}));
}

void MainMenuScene::moreFunButtonCallBack(Ref*) {
    SoundManager::sharedSoundManager()->playButtonClick();
    QuiboAdServiceX::sharedQuiboAdServiceX()->QAS_CB_ShowMoreApps();
}

void MainMenuScene::keyBackClicked() {
    if (exitDialog) {
        exitDialog->removeFromParentAndCleanup(true);
        exitDialog = nullptr;
    }
    disableTouches();
    exitDialog = ExitDialog::create(this, "", callfuncO_selector(MainMenuScene::enableTouches));
    exitDialog->ignoreAnchorPointForPosition(false);
    exitDialog->setPosition(backgroundSize.width * 0.5f, backgroundSize.height * 0.5f);
    exitDialog->setScale(0);
    background->addChild(exitDialog, 100);
    exitDialog->runAction(EaseBackInOut::create(ScaleTo::create(0.75f, 1.0f)));
}
