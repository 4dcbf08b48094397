#include "TryroomScene.h"

#include "ActionHandler.h"
#include "ChoiceFeedback.h"
#include "DressLayout.h"
#include "Embelishments.h"
#include "GameManager.h"
#include "GoogleAnalyticsX.h"
#include "ItemGrid.h"
#include "Jewellary.h"
#include "Patterns.h"
#include "SoundManager.h"
#include "StepOrder.h"
#include "Stone.h"
#include "Taira.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"
#include "pel/base/Log.h"
#include "pel/scene/Director.h"

using namespace pel;

namespace {

const ItemGrid::StripLayout& layoutOf(int category) {
    static const ItemGrid::StripLayout jewellery{0.87f, 1.3f, 0.08f, -10, 2.0f, 2.0f,
                                                 "7_TryRoom/Jewellery/jewellery_1.png", 1.5f, 2.2f, 0.125f, 0.65f,
                                                 menu_selector(TryroomScene::jewelleryButtonCallback)};
    static const ItemGrid::StripLayout tiaras{0.87f, 0.9f, 0.08f, 0, 2.0f, 0.9f, "7_TryRoom/Tiara/taira_1.png",
                                              1.5f, 1.0f, 1.0f / 3.0f, 1.0f,
                                              menu_selector(TryroomScene::tiaraButtonCallback)};
    return category == TryroomScene::kTiaras ? tiaras : jewellery;
}

// Where things sit on the princess (fractions of her picture) and on the
// dress (fractions of the dress picture).
using namespace DressLayout;
const Vec2 kJewelleryGlow(0.43f, 0.78f);

Vec2 within(const Node* node, const Vec2& fraction) {
    const Size s = node ? node->getContentSize() : Size();
    return Vec2(fraction.x * s.width, fraction.y * s.height);
}

Sprite* pictureOf(String* name) { return Sprite::create(name ? name->getCString() : ""); }

}  // namespace

TryroomScene* TryroomScene::create() { return make<TryroomScene>(); }

Scene* TryroomScene::scene() { return wrap(create()); }

bool TryroomScene::init() {
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("TryRoom Screen");
    stripItems = Array::create();
    category = kJewellery;
    Player* player = GameManager::sharedGameManager()->player.get();
    player->selectedJewellery = nullptr;
    player->selectedTiara = nullptr;

    setBackground("7_TryRoom/bg_trialroom.png");
    setNavButtons(false);
    addBaseButtons();
    setContent();
    return true;
}

// ---------------------------------------------------------------- layout

void TryroomScene::setContent() {
    addTopScroll(catalogItems());
    addGridButtons();
    addCharacter();
    addDefaultElements();
    runAction(Sequence::create(FadeTo::create(1.0f, 255),
                               CallFunc::create(SoundManager::sharedSoundManager(),
                                                callfunc_selector(SoundManager::playVoiceJewellery))));
}

Array* TryroomScene::catalogItems() const {
    GameManager* gm = GameManager::sharedGameManager();
    return category == kTiaras ? gm->tiaras.get() : gm->jewellery.get();
}

void TryroomScene::addTopScroll(Array* items) {
    stripBackground = Sprite::create("Images/3_ClothSelection/grid_bg.png");
    stripBackground->setPosition(0.5f * backgroundSize.width, 0.175f * backgroundSize.height);
    background->addChild(stripBackground, 11);
    const ItemGrid::Strip strip = ItemGrid::addStrip(stripBackground, layoutOf(category), items, this, stripItems.get());
    stripScrollView = strip.view;
    stripMenu = strip.menu;
}

void TryroomScene::addGridButtons() {
    jewelleryButton = MenuItemImage::create("Images/7_TryRoom/button_jewellery.png",
                                            "Images/7_TryRoom/button_jewellery.png", this,
                                            menu_selector(TryroomScene::onJewelleryButtonCallback));
    tiaraButton = MenuItemImage::create("Images/7_TryRoom/button_tiara.png", "Images/7_TryRoom/button_tiara.png", this,
                                        menu_selector(TryroomScene::onTiaraButtonCallback));
    jewelleryButton->setPosition(0.8f * backgroundSize.width, 0.8f * backgroundSize.height);
    tiaraButton->setPosition(0.8f * backgroundSize.width, 0.68f * backgroundSize.height);
    categoryMenu = Menu::create({jewelleryButton, tiaraButton});
    categoryMenu->setPosition(Vec2());
    background->addChild(categoryMenu, 0);
    GameManager::sharedGameManager()->activeMenu = categoryMenu;
    for (MenuItem* b : {static_cast<MenuItem*>(jewelleryButton), static_cast<MenuItem*>(tiaraButton)})
        b->runAction(ActionHandler().getRepeatingScaleAction(0.7f, 0.95f, 1.0f));
}

void TryroomScene::addCharacter() {
    GameManager* gm = GameManager::sharedGameManager();
    Character* character = gm->selectedCharacter.get();
    if (!character) return;
    princess = pictureOf(character->getUndressCharacter());
    princess->setPosition(0.5f * backgroundSize.width, 0.56f * backgroundSize.height);
    background->addChild(princess, 10);

    Clothe* cloth = gm->player->selectedCloth.get();
    if (!cloth || !*cloth->imageText()) return;
    dress = pictureOf(cloth->getDressImageName());
    dress->setPosition(within(princess, kDressOnPrincess));
    princess->addChild(dress, 1);
}

void TryroomScene::addDefaultElements() {
    if (!dress) return;
    Player* player = GameManager::sharedGameManager()->player.get();
    // Stones where the player left them: their records hold dress coordinates.
    if (player->placedStones) {
        for (Ref* obj : *player->placedStones) {
            auto* stone = static_cast<Stone*>(obj);
            Sprite* sprite = pictureOf(stone->getGridImageName());
            sprite->setPosition(stone->getPosition());
            dress->addChild(sprite, 10);
        }
    }
    if (Patterns* pattern = player->selectedPattern.get()) {
        Sprite* sprite = pictureOf(pattern->getInGameImageName());
        sprite->setPosition(within(dress, kPatternAt));
        dress->addChild(sprite, 0);
    }
    if (Embelishments* embellishment = player->selectedEmbellishment.get()) {
        Sprite* sprite = pictureOf(embellishment->getInGameImageName());
        sprite->setPosition(within(dress, kEmbellishmentAt));
        dress->addChild(sprite, 9);
    }
}

// ---------------------------------------------------------------- categories

void TryroomScene::changeCategory(int to) {
    SoundManager::sharedSoundManager()->playButtonClick();
    ItemGrid::removeStrip(stripBackground, stripScrollView, stripMenu, stripItems.get());
    category = to;
    addTopScroll(catalogItems());
}

void TryroomScene::onJewelleryButtonCallback(Ref*) { changeCategory(kJewellery); }
void TryroomScene::onTiaraButtonCallback(Ref*) { changeCategory(kTiaras); }

// ---------------------------------------------------------------- trying on

Sprite* TryroomScene::putOn(BaseItem* item, Sprite* current, const Vec2& at, const Vec2& glow) {
    if (current) current->removeFromParent();
    Sprite* sprite = pictureOf(item->getInGameImageName());
    sprite->setPosition(within(princess, at));
    princess->addChild(sprite, 110);
    ChoiceFeedback::twinkleBurst(princess, within(princess, glow));
    return sprite;
}

void TryroomScene::tiaraButtonCallback(Ref* sender) {
    SoundManager::sharedSoundManager()->playButtonClick();
    auto* tiara = dynamic_cast<Taira*>(ItemGrid::itemFor(stripItems.get(), catalogItems(), sender));
    auto* button = dynamic_cast<Node*>(sender);
    // Only what the strip shows answers.
    if (!tiara || !button || !stripScrollView || !stripScrollView->isNodeVisible(button)) return;
    if (!princess) {
        log("TryroomScene: no princess to try the tiara on");
        return;
    }
    tiaraSprite = putOn(tiara, tiaraSprite, kTiaraAt, kTiaraAt);
    GameManager::sharedGameManager()->player->selectedTiara = tiara;
    SoundManager::sharedSoundManager()->playSparkleSound();
    ChoiceFeedback::showNextHint(nextButton);
}

void TryroomScene::jewelleryButtonCallback(Ref* sender) {
    SoundManager::sharedSoundManager()->playButtonClick();
    // Any item of the strip answers, shown or not.
    auto* jewellery = dynamic_cast<Jewellary*>(ItemGrid::itemFor(stripItems.get(), catalogItems(), sender));
    if (!jewellery) return;
    if (!princess) {
        log("TryroomScene: no princess to try the jewellery on");
        return;
    }
    jewellerySprite = putOn(jewellery, jewellerySprite, kJewelleryAt, kJewelleryGlow);
    GameManager::sharedGameManager()->player->selectedJewellery = jewellery;
    ChoiceFeedback::showNextHint(nextButton);
    SoundManager::sharedSoundManager()->playSparkleSound();
}

// ---------------------------------------------------------------- leaving

void TryroomScene::nextBtnPressed() {
    StepOrder::goNext(this);
    SoundManager::sharedSoundManager()->playButtonClick();
}

void TryroomScene::prevBtnPressed() {
    StepOrder::goPrevious(this);
    SoundManager::sharedSoundManager()->playButtonClick();
}
