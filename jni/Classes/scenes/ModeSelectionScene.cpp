#include "ModeSelectionScene.h"

#include "GameManager.h"
#include "GoogleAnalyticsX.h"
#include "SoundManager.h"
#include "StepOrder.h"
#include "pel/actions/ActionEase.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"
#include "pel/fx/ParticleSystem.h"
#include "pel/scene/Director.h"

using namespace pel;

ModeSelectionScene* ModeSelectionScene::create() { return make<ModeSelectionScene>(); }

Scene* ModeSelectionScene::scene() { return wrap(create()); }

bool ModeSelectionScene::init() {
    if (!BaseScene::init()) return false;
    secondInFront = 0;
    thirdInFront = 0;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Character Screen");
    setTouchEnabled(true);

    setBackground("Images/2_CharacterSelection/bg_character_selection.png");
    const float W = backgroundSize.width, H = backgroundSize.height;

    carouselLayer = LayerColor::create(Color4B(100, 0, 0, 0),
                                       GameManager::getWidthAdjustedPoint(GameManager::kDesignWidth),
                                       GameManager::getHeightAdjustedPoint(GameManager::kDesignHeight));
    carouselLayer->setPosition(0.13f * W, 0);
    background->addChild(carouselLayer, 0);
    const float Lw = carouselLayer->getContentSize().width, Lh = carouselLayer->getContentSize().height;

    struct Place { Sprite** field; const char* picture; float x, y, scale; };
    const Place places[] = {
        {&firstPrincess, "Images/2_CharacterSelection/princess_1_mode.png", 0.5f, 0.53f, 1.0f},
        {&secondPrincess, "Images/2_CharacterSelection/princess_2_mode.png", 0.2f, 0.44f, 0.75f},
        {&thirdPrincess, "Images/2_CharacterSelection/princess_3_mode.png", 0.8f, 0.44f, 0.75f},
    };
    for (const Place& p : places) {
        *p.field = Sprite::create(p.picture);
        (*p.field)->setPosition(p.x * Lw, p.y * Lh);
        (*p.field)->setScale(p.scale);
        carouselLayer->addChild(*p.field, 0);
    }

    rightArrow = MenuItemImage::create("Images/2_CharacterSelection/right-butto.png",
                                       "Images/2_CharacterSelection/right-butto.png", this,
                                       menu_selector(ModeSelectionScene::nextPressed));
    rightArrow->setPosition(0.8f * W, 0.1f * H);
    leftArrow = MenuItemImage::create("Images/2_CharacterSelection/left-button.png",
                                      "Images/2_CharacterSelection/left-button.png", this,
                                      menu_selector(ModeSelectionScene::backPressed));
    leftArrow->setPosition(0.2f * W, 0.1f * H);
    for (MenuItemImage* arrow : {rightArrow, leftArrow}) {
        arrow->setScale(0.75f);
        ScaleBy* shrink = ScaleBy::create(1.0f, 0.72f);
        arrow->runAction(RepeatForever::create(Sequence::create(shrink, shrink->reverse())));
    }
    arrowMenu = Menu::create({leftArrow, rightArrow});
    arrowMenu->setPosition(Vec2());
    background->addChild(arrowMenu, 1);

    MenuItemImage* select = MenuItemImage::create("Images/2_CharacterSelection/select.png",
                                                  "Images/2_CharacterSelection/select.png", this,
                                                  menu_selector(ModeSelectionScene::onSelectPrinceClicked));
    select->setPosition(0.5f * W, 0.11f * H);
    Menu* selectMenu = Menu::create({select});
    selectMenu->setPosition(Vec2());
    background->addChild(selectMenu, 1000);

    addBaseButtons();
    SoundManager::sharedSoundManager()->playBackgroundMusic("Sounds/bgm_gameplay.wav");
    runAction(Sequence::create(DelayTime::create(1.0f),
                               CallFunc::create(SoundManager::sharedSoundManager(),
                                                callfunc_selector(SoundManager::playVoiceCharacter))));
    return true;
}

// ---------------------------------------------------------------- carousel

void ModeSelectionScene::bringToFront(Sprite* front) {
    const float Lh = carouselLayer->getContentSize().height;
    for (Sprite* p : {firstPrincess, secondPrincess, thirdPrincess}) {
        bool isFront = p == front;
        p->runAction(EaseSineOut::create(ScaleTo::create(0.5f, isFront ? 1.0f : 0.75f)));
        p->setPositionY((isFront ? 0.53f : 0.44f) * Lh);
    }
}

void ModeSelectionScene::afterMove(float dx) {
    const Vec2 p = carouselLayer->getPosition();
    carouselLayer->runAction(MoveTo::create(0.25f, Vec2(p.x + dx, p.y)));
    // The arrows rest until the carousel has settled, so fast taps cannot
    // push it past its three positions.
    arrowMenu->setEnabled(false);
    scheduleOnce(schedule_selector(ModeSelectionScene::enableMenu), 1.2f);
}

void ModeSelectionScene::nextPressed(Ref*) {
    if (!(carouselLayer->getPositionX() < 0.18f * backgroundSize.width)) return;
    moveCarouselRight();
}

void ModeSelectionScene::moveCarouselRight() {
    if (thirdInFront > 0) {
        --thirdInFront;
        bringToFront(firstPrincess);
    } else if (secondInFront == 0) {
        secondInFront = 1;
        bringToFront(secondPrincess);
    }
    afterMove(0.25f * backgroundSize.width);
}

void ModeSelectionScene::backPressed(Ref*) {
    if (!(carouselLayer->getPositionX() > -0.1f * backgroundSize.width)) return;
    moveCarouselLeft();
}

void ModeSelectionScene::moveCarouselLeft() {
    if (secondInFront > 0) {
        --secondInFront;
        bringToFront(firstPrincess);
    } else if (thirdInFront == 0) {
        thirdInFront = 1;
        bringToFront(thirdPrincess);
    }
    afterMove(-0.25f * backgroundSize.width);
}

void ModeSelectionScene::enableMenu(float) { arrowMenu->setEnabled(true); }

// ---------------------------------------------------------------- swipes

void ModeSelectionScene::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    touchStart = background->convertToNodeSpace(touches.front()->getLocation());
}

void ModeSelectionScene::onTouchesMoved(const std::vector<Touch*>&) {}

void ModeSelectionScene::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    touchEnd = background->convertToNodeSpace(touches.front()->getLocation());
    if (touchStart.x > touchEnd.x) backPressed();
    else if (touchStart.x < touchEnd.x) nextPressed();
}

// ---------------------------------------------------------------- choosing

void ModeSelectionScene::onSelectPrinceClicked(Ref*) {
    Sprite* princesses[] = {firstPrincess, secondPrincess, thirdPrincess};
    for (int i = 0; i < 3; ++i) {
        if (princesses[i]->getScale() != 1.0f) continue;
        GameManager* gm = GameManager::sharedGameManager();
        gm->selectedCharacter = gm->characters->at<Character>(static_cast<size_t>(i));
        princesses[i]->runAction(ScaleTo::create(0.3f, 0.98f));
        if (i == 0) onFirstCharacterButtonClicked();
        else if (i == 1) onSecondCharacterButtonClicked();
        else onThirdCharacterButtonClicked();
        break;
    }
    ParticleSystem* sparkles = ParticleSystem::create("Particles/sparkles.plist");
    sparkles->setPosition(0.5f * backgroundSize.width, 0.62f * backgroundSize.height);
    background->addChild(sparkles, 50);
}

void ModeSelectionScene::chooseCharacter(int index) {
    GameManager* gm = GameManager::sharedGameManager();
    gm->selectedCharacter = gm->characters->at<Character>(static_cast<size_t>(index));
    nextBtnPressed();
}

void ModeSelectionScene::onFirstCharacterButtonClicked(Ref*) { chooseCharacter(0); }
void ModeSelectionScene::onSecondCharacterButtonClicked(Ref*) { chooseCharacter(1); }
void ModeSelectionScene::onThirdCharacterButtonClicked(Ref*) { chooseCharacter(2); }

void ModeSelectionScene::nextBtnPressed() {
    // A new dress begins: nothing of the last one is carried into it.
    GameManager::sharedGameManager()->player->setDefaultValues();
    StepOrder::goNext(this);
}

void ModeSelectionScene::prevBtnPressed() { StepOrder::goPrevious(this); }
