#include "BaseScene.h"

#include <cstdio>

#include "BuildSettings.h"
#include "GameManager.h"
#include "MainMenuScene.h"
#include "ModeSelectionScene.h"
#include "PhonePictures.h"
#include "ScenePictures.h"
#include "ScreenEdge.h"
#include "ScreenshotX.h"
#include "SoundManager.h"
#include "StepOrder.h"
#include "pel/actions/ActionEase.h"
#include "pel/base/Log.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"
#include "pel/scene/Director.h"
#include "pel/services/MessageBox.h"
#include "pel/ui/Label.h"

using namespace pel;

namespace {
const char* kSoundOn = "BaseScene/button_sound.png";
const char* kSoundOff = "BaseScene/button_sound_off.png";
}  // namespace

bool BaseScene::init() {
    if (!Layer::init()) return false;
    GameManager::sharedGameManager()->isGameplayScene = true;
    setKeypadEnabled(true);
    return true;
}

Scene* BaseScene::wrap(Layer* layer) {
    Scene* scene = Scene::create();
    if (layer) scene->addChild(layer);
    return scene;
}

void BaseScene::fadeTo(Scene* scene) {
    Director::getInstance()->replaceScene(StepOrder::transition(StepOrder::Transition::Fade, scene));
}

void BaseScene::reportAssert(const char* file, const char* function, int line) {
    char text[512];
    snprintf(text, sizeof text, "%s function:%s line:%d", file, function, line);
    showMessageBox(text, "Assert error");
}

void BaseScene::onEnter() {
    Layer::onEnter();
    const float screenWidth = Director::getInstance()->getWinSize().width;
    // The background is wider than a narrow screen: its elements are looked at
    // one by one, as are the scene's own elements beside it.
    for (const RefPtr<Node>& child : getChildren())
        if (child.get() != background) ScreenEdge::keepOnto(child.get(), screenWidth, background);
    if (background) ScreenEdge::moveAllOnto(background, screenWidth, background);
    // The next button's sway, once it shows, stays on the screen too.
    if (nextButton) ScreenEdge::moveSwingOnto(nextButton, kNextSway, screenWidth, background);
    // There, the corner menu's button may have come over a title across the
    // top: the title takes the band beside it.
    if (background && menuButton && screenWidth < background->getContentSize().width - 1) {
        for (const RefPtr<Node>& child : background->getChildren())
            if (auto* title = dynamic_cast<Label*>(child.get())) ScreenEdge::clearOf(title, menuButton, screenWidth);
    }
    // The next scene's pictures decode while this one runs, once it has
    // settled in (a short run, such as a start-up check, decodes nothing).
    scheduleOnce([this](float) { ScenePictures::preloadAfter(this); }, kPreloadDelay, "preload next scene");
}

bool BaseScene::keepOnScreen(Node* node) {
    return ScreenEdge::moveOnto(node, Director::getInstance()->getWinSize().width, background);
}

void BaseScene::keepDraggedOnScreen(Node* tool) {
    ScreenEdge::holdWithin(tool, Director::getInstance()->getWinSize().width);
}

void BaseScene::setBackground(const char* path) {
    if (background) background->removeFromParent();
    background = Sprite::create(PhonePictures::pictureFor(path ? path : ""));
    Size win = Director::getInstance()->getWinSize();
    background->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(background, 0);
    if (background->getContentSize().width <= 0 || background->getContentSize().height <= 0) {
        // No picture to measure: lay the scene out on the design size.
        float f = Director::getInstance()->getContentScaleFactor();
        if (f <= 0) f = 1;
        background->setContentSize(Size(GameManager::kDesignWidth / f, GameManager::kDesignHeight / f));
        pel::log("BaseScene: no background picture (%s); laying out on the design size", path ? path : "");
    }
    backgroundSize = background->getContentSize();
}

// ---------------------------------------------------------------- corner menu

void BaseScene::addBaseButtons() {
    if (!background) {
        reportAssert("jni/Classes/BaseScene", "addBaseButtons", __LINE__);
        return;
    }
    const float bgW = backgroundSize.width, bgH = backgroundSize.height;
    soundSprite = Sprite::create("Images/BaseScene/button_sound.png");
    menuButton = MenuItemImage::create("Images/BaseScene/button_menu.png", "Images/BaseScene/button_menu.png", this,
                                       menu_selector(BaseScene::menuButtonTapped));
    homeButton = MenuItemImage::create("Images/BaseScene/button_home.png", "Images/BaseScene/button_home.png", this,
                                       menu_selector(BaseScene::homeButtonTapped));
    refreshButton = MenuItemImage::create("Images/BaseScene/button_replay.png", "Images/BaseScene/button_replay.png",
                                          this, menu_selector(BaseScene::refreshButtonTapped));
    cameraButton = MenuItemImage::create("Images/BaseScene/button_camera.png", "Images/BaseScene/button_camera.png",
                                         this, menu_selector(BaseScene::cameraButtonTapped));
    // One picture serves both states: a node has one parent.
    soundButton = MenuItemSprite::create(soundSprite, nullptr, this, menu_selector(BaseScene::soundButtonTapped));

    Vec2 m(bgW * 0.17f, bgH / 1.17f);
    menuButton->setPosition(m);
    for (MenuItem* item : {static_cast<MenuItem*>(homeButton), static_cast<MenuItem*>(soundButton),
                           static_cast<MenuItem*>(refreshButton), static_cast<MenuItem*>(cameraButton)}) {
        item->setPosition(m);
        item->setVisible(false);
    }
    Menu* menu = Menu::create({homeButton, refreshButton, soundButton, menuButton, cameraButton});
    menu->setPosition(Vec2());
    background->addChild(menu, 100);
    soundSprite->setTexture(GameManager::sharedGameManager()->isSoundOff ? kSoundOff : kSoundOn);
}

void BaseScene::onMenuButtonClicked() {
    if (!menuButton) return;
    const Vec2 m = menuButton->getPosition();
    const float hHome = homeButton->getContentSize().height;
    const float hSound = soundButton->getContentSize().height;
    const float hRefresh = refreshButton->getContentSize().height;
    const float hCamera = cameraButton->getContentSize().height;
    MenuItem* buttons[] = {homeButton, soundButton, refreshButton, cameraButton};
    for (MenuItem* b : buttons) b->stopAllActions();
    if (!menuExpanded) {
        for (MenuItem* b : buttons) b->setVisible(true);
        homeButton->runAction(MoveTo::create(0.1f, Vec2(m.x, m.y - 1.1f * hHome)));
        soundButton->runAction(MoveTo::create(0.2f, Vec2(m.x, m.y - hHome - 1.2f * hSound)));
        refreshButton->runAction(MoveTo::create(0.3f, Vec2(m.x, m.y - hHome - hSound - 1.25f * hRefresh)));
        cameraButton->runAction(MoveTo::create(0.3f, Vec2(m.x, m.y - hHome - hRefresh - 1.25f * hSound - hCamera)));
        menuExpanded = true;
    } else {
        homeButton->runAction(
            Sequence::create(MoveTo::create(0.3f, m), CallFunc::create(this, callfunc_selector(BaseScene::hideHomeButton))));
        soundButton->runAction(Sequence::create(MoveTo::create(0.2f, m),
                                                CallFunc::create(this, callfunc_selector(BaseScene::hideSoundButton))));
        refreshButton->runAction(Sequence::create(
            MoveTo::create(0.1f, m), CallFunc::create(this, callfunc_selector(BaseScene::hideRefreshButton))));
        cameraButton->runAction(Sequence::create(MoveTo::create(0.1f, m),
                                                 CallFunc::create(this, callfunc_selector(BaseScene::hideCameraButton))));
        menuExpanded = false;
    }
}

void BaseScene::hideHomeButton() { if (homeButton) homeButton->setVisible(false); }
void BaseScene::hideSoundButton() { if (soundButton) soundButton->setVisible(false); }
void BaseScene::hideRefreshButton() { if (refreshButton) refreshButton->setVisible(false); }
void BaseScene::hideCameraButton() { if (cameraButton) cameraButton->setVisible(false); }

void BaseScene::onHomeButtonClicked() {
    fadeTo(MainMenuScene::scene());
    SoundManager::sharedSoundManager()->playButtonClick();
}

void BaseScene::onRefreshButtonClicked() {
    fadeTo(ModeSelectionScene::scene());
    SoundManager::sharedSoundManager()->playButtonClick();
}

void BaseScene::onSoundButtonClicked() {
    SoundManager* sm = SoundManager::sharedSoundManager();
    GameManager* gm = GameManager::sharedGameManager();
    sm->playButtonClick();
    if (gm->isSoundOff) {
        gm->isSoundOff = false;
        sm->resumeBackgroundMusic();
        sm->soundsOn();
        if (soundSprite) soundSprite->setTexture(kSoundOn);
    } else {
        gm->isSoundOff = true;
        sm->pauseBackgroundMusic();
        if (soundSprite) soundSprite->setTexture(kSoundOff);
        sm->soundsOff();
    }
}

// ---------------------------------------------------------------- photo

void BaseScene::onCameraButtonClicked() {
    Size win = Director::getInstance()->getWinSize();
    LayerColor* flash = LayerColor::create(Color4B(255, 255, 255, 255), win.width, win.height);
    flash->setPosition(Vec2());
    addChild(flash, 99);
    flash->runAction(Sequence::create(FadeOut::create(1.0f), CallFunc::create(this, callfunc_selector(BaseScene::onPhotoTaken))));
    SoundManager::sharedSoundManager()->playCameraShutterSound();
}

void BaseScene::onPhotoTaken() {
    Size win = Director::getInstance()->getWinSize();
    ScreenshotX::saveScreenshotToGallery(BuildSettings::Game::galleryPictureName(), static_cast<int>(win.width),
                                         static_cast<int>(win.height));
}

// ---------------------------------------------------------------- navigation

void BaseScene::setNavButtons(bool showNext) {
    if (!background) {
        reportAssert("jni/Classes/BaseScene", "setNavButtons", __LINE__);
        return;
    }
    nextButton = MenuItemImage::create("Images/BaseScene/button_next.png", "Images/BaseScene/button_next.png", this,
                                       menu_selector(BaseScene::nextButtonTapped));
    nextButton->setPosition(backgroundSize.width * 0.8f, backgroundSize.height * 0.5f);
    backButton = MenuItemImage::create("Images/BaseScene/button_back.png", "Images/BaseScene/button_back.png", this,
                                       menu_selector(BaseScene::backButtonTapped));
    backButton->setPosition(backgroundSize.width * 0.2f, backgroundSize.height * 0.5f);
    nextButton->setVisible(showNext);
    Menu* menu = Menu::create({nextButton, backButton});
    menu->setPosition(Vec2());
    background->addChild(menu, 500);
    nextButton->setScale(0.75f);
    backButton->setScale(0.75f);
}

void BaseScene::nextBtnPressed() { reportAssert("jni/Classes/BaseScene", "nextBtnPressed", __LINE__); }
void BaseScene::prevBtnPressed() { reportAssert("jni/Classes/BaseScene", "prevBtnPressed", __LINE__); }

// ---------------------------------------------------------------- progress bar

void BaseScene::showMiniProgressBar() {
    if (!background) {
        reportAssert("jni/Classes/BaseScene", "showMiniProgressBar", __LINE__);
        return;
    }
    progressBar = Sprite::create("BaseScene/progress_bar.png");
    progressBar->setPosition(-backgroundSize.width * 0.2f, backgroundSize.height * 0.5f);
    background->addChild(progressBar, 1000);
    progressFill = ProgressTimer::create(Sprite::create("BaseScene/progress_bar_fill.png"));
    progressFill->setType(ProgressTimerType::Bar);
    progressFill->setMidpoint(Vec2(0, 0));
    progressFill->setBarChangeRate(Vec2(0, 1));
    const Size bar = progressBar->getContentSize();
    progressFill->setPosition(bar.width * 0.51f, bar.height * 0.515f);
    progressBar->addChild(progressFill);
}

void BaseScene::moveInProgressBar() {
    if (!progressBar) return;
    if (progressBarShown) {
        progressBarShown = false;
        moveOutProgressBar();
    }
    progressBarShown = true;
    progressFill->setPercentage(0);
    // Where the bar comes to rest, moved inward when a narrow screen would cut it there.
    const Vec2 from = progressBar->getPosition();
    progressBar->setPosition(backgroundSize.width * 0.18f, from.y);
    keepOnScreen(progressBar);
    const Vec2 rest = progressBar->getPosition();
    progressBar->setPosition(from);
    progressBar->runAction(EaseBounceOut::create(MoveTo::create(1.0f, rest)));
}

void BaseScene::moveOutProgressBar() {
    if (!progressBar) return;
    progressBarShown = false;
    progressBar->runAction(EaseBackIn::create(MoveTo::create(
        0.5f, Vec2(-backgroundSize.width * 0.2f, backgroundSize.height + progressBar->getContentSize().height))));
}
