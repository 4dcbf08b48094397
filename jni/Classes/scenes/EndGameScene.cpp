#include "EndGameScene.h"

#include "ActionsManager.h"
#include "Album.h"
#include "DressKeeper.h"
#include "BuildSettings.h"
#include "DressedPrincess.h"
#include "GameManager.h"
#include "GoogleAnalyticsX.h"
#include "LinkOut.h"
#include "QuiboAdServiceX.h"
#include "SoundManager.h"
#include "StepOrder.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"
#include "pel/base/Log.h"
#include "pel/fx/ParticleSystem.h"
#include "pel/media/Image.h"
#include "pel/scene/Director.h"

using namespace pel;

EndGameScene* EndGameScene::create() { return make<EndGameScene>(); }

Scene* EndGameScene::scene() { return wrap(create()); }

bool EndGameScene::init() {
    if (!BaseScene::init()) return false;
    GameManager* gm = GameManager::sharedGameManager();
    gm->gameCompleted = true;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Final Screen");
    SoundManager::sharedSoundManager()->playBackgroundMusic("Sounds/bgm_end.wav");

    setBackground("Images/8_EndGame/bg_endgame.png");
    addBaseButtons();
    setNavButtons(false);
    backButton->setVisible(false);

    setCharacter();
    scheduleOnce(schedule_selector(EndGameScene::startupCallBack), 1.5f);
    // The background's scale is already 1: the scale is a 0.75 s pause.
    background->runAction(Sequence::create(ScaleTo::create(0.75f, 1.0f),
                                           CallFunc::create(this, callfunc_selector(EndGameScene::AdDelayCallback))));
    return true;
}

// ---------------------------------------------------------------- the princess

void EndGameScene::setCharacter() {
    const DressedPrincess::Figure figure =
        DressedPrincess::dress(background, Vec2(0.5f * backgroundSize.width, 0.56f * backgroundSize.height));
    princess = figure.princess;
    dress = figure.dress;
    if (!princess) return;
    DressedPrincess::decorate(dress);
    Player* player = GameManager::sharedGameManager()->player.get();
    DressedPrincess::putOnJewellery(princess, player->selectedJewellery.get());
    DressedPrincess::putOnTiara(princess, player->selectedTiara.get());
}

// ---------------------------------------------------------------- celebration

void EndGameScene::startupCallBack(float) { setHappyCharacter(); }

void EndGameScene::setHappyCharacter() {
    if (frame) return;  // once per scene
    const Vec2 centre(0.5f * backgroundSize.width, 0.5f * backgroundSize.height);
    frame = Sprite::create("Images/8_EndGame/frame.png");
    frame->setPosition(centre);
    frame->setScale(0);
    frame->setRotation(45);
    background->addChild(frame, 100);
    frame->runAction(Spawn::create(ScaleTo::create(0.5f, 1.0f), RotateTo::create(1.0f, 0)));

    ParticleSystem* sparkles = ParticleSystem::create("Particles/endgameParticle.plist");
    sparkles->setPosition(centre);
    background->addChild(sparkles, 100);
    // The corner menu shares z 100 with the frame and the sparkles: it is
    // drawn after them, so that its buttons, which open down
    // the left side, are not hidden by the frame's border.
    if (menuButton && menuButton->getParent()) background->reorderChild(menuButton->getParent(), 100);

    const Size f = frame->getContentSize();
    shareButton = MenuItemImage::create("Images/8_EndGame/share.png", "Images/8_EndGame/share.png", this,
                                        menu_selector(EndGameScene::shareTapped));
    shareButton->setPosition(0.8f * f.width, 0.18f * f.height);
    shareButton->runAction(ActionsManager::getRepeatingScaleAction(0.7f, 0.95f, 1.0f));
    replayButton = MenuItemImage::create("Images/8_EndGame/button_replay.png", "Images/8_EndGame/button_replay.png",
                                         this, menu_selector(EndGameScene::nextButtonTapped));
    replayButton->setPosition(0.55f * f.width, shareButton->getPositionY());
    replayButton->runAction(ActionsManager::getRepeatingScaleAction(0.7f, 0.8f, 0.85f));
    Menu* menu = Menu::create({shareButton, replayButton});
    menu->setPosition(Vec2());
    frame->addChild(menu);

    SoundManager::sharedSoundManager()->play_celebration();
    onCameraButtonClicked();
    // The flash fades in 1 s; the gallery's photo is taken then, and so is the album's.
    runAction(Sequence::create(DelayTime::create(1.0f),
                               CallFunc::create(this, callfunc_selector(EndGameScene::keepInAlbum))));
}

void EndGameScene::keepInAlbum() {
    DressRecord dress = DressRecord::ofGame(GameManager::sharedGameManager());
    dress.step = "end";
    Album* album = Album::getInstance();
    if (!album->dresses().empty() && album->dresses().front().choices == dress) {
        log("album: the same dress as the newest one; not kept twice");
        DressKeeper::getInstance()->forget();
        return;
    }
    Director::getInstance()->readNextFrame([dress](Image* frame) {
        Album::Photo photo;
        if (frame) {
            photo.width = frame->getWidth();
            photo.height = frame->getHeight();
            photo.rgba = frame->takePixels();  // the frame's rows are the reader's to keep
        }
        // The dress in progress goes once the album has it on disk, so that
        // a kill in between keeps it in one of the two.
        Album::getInstance()->add(dress, std::move(photo), [](bool) { DressKeeper::getInstance()->forget(); });
    });
}

// ---------------------------------------------------------------- ad and rating

void EndGameScene::AdDelayCallback() {
    QuiboAdServiceX* ads = QuiboAdServiceX::sharedQuiboAdServiceX();
    ads->QAS_ShowInterstitial(QuiboAdServiceX::kGameStart);
    GameManager* gm = GameManager::sharedGameManager();
    ++gm->endSceneVisits;
    if (gm->endSceneVisits > 1) {
        background->runAction(Sequence::create(ScaleTo::create(1.5f, 1.0f),
                                               CallFunc::create(this, callfunc_selector(EndGameScene::RateUsCallBack))));
    }
}

// The prompt is the parental gate: the rating page opens only after a right
// answer.
void EndGameScene::RateUsCallBack() {
    if (!GameManager::sharedGameManager()->launchRateUsAutoPopUp()) return;
    parentalGate = LinkOut::ask(LinkOut::ratePage({"Viral", "Auto", "Rate Us"}), this);
}

// ---------------------------------------------------------------- share

void EndGameScene::shareButtonCallback() {
    if (parentalGate) {
        parentalGate->removeFromParent();
        parentalGate = nullptr;
    }
    parentalGate = LinkOut::ask(LinkOut::share(BuildSettings::Game::shareTitle(), BuildSettings::Game::shareMessage(),
                                               BuildSettings::Game::galleryPictureName(),
                                               {"Networking", "Share", "ShareConnect"}),
                                this);
}

// ---------------------------------------------------------------- leaving

void EndGameScene::nextBtnPressed() {
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", "Character Selection");
    StepOrder::goNext(this);
    SoundManager::sharedSoundManager()->playButtonClick();
}

void EndGameScene::keyBackClicked() { StepOrder::goPrevious(this); }
