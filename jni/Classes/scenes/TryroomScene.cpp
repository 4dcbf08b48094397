#include "TryroomScene.h"

#include "ChoiceFeedback.h"
#include "DressLayout.h"
#include "DressedPrincess.h"
#include "GameManager.h"
#include "GoogleAnalyticsX.h"
#include "Jewellary.h"
#include "SoundManager.h"
#include "StepOrder.h"
#include "StripLayouts.h"
#include "Taira.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"
#include "pel/base/Log.h"
#include "pel/scene/Director.h"

using namespace pel;

namespace {

const ItemGrid::StripLayout& layoutOf(int category) {
    return category == TryroomScene::kTiaras ? StripLayouts::kTiaras : StripLayouts::kJewellery;
}

SEL_MenuHandler handlerOf(int category) {
    return category == TryroomScene::kTiaras ? menu_selector(TryroomScene::tiaraButtonCallback)
                                             : menu_selector(TryroomScene::jewelleryButtonCallback);
}

// The twinkles of a new piece of jewellery (fractions of the princess's picture).
const Vec2 kJewelleryGlow(0.43f, 0.78f);

}  // namespace

TryroomScene* TryroomScene::create() { return make<TryroomScene>(); }

Scene* TryroomScene::scene() { return wrap(create()); }

bool TryroomScene::init() {
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("TryRoom Screen");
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
    strip.show(background, Vec2(0.5f * backgroundSize.width, 0.175f * backgroundSize.height), 1.0f, layoutOf(category),
               items, this, handlerOf(category));
}

void TryroomScene::addGridButtons() {
    jewelleryButton = MenuItemImage::create("Images/7_TryRoom/button_jewellery.png",
                                            "Images/7_TryRoom/button_jewellery.png", this,
                                            menu_selector(TryroomScene::onJewelleryButtonCallback));
    tiaraButton = MenuItemImage::create("Images/7_TryRoom/button_tiara.png", "Images/7_TryRoom/button_tiara.png", this,
                                        menu_selector(TryroomScene::onTiaraButtonCallback));
    jewelleryButton->setPosition(0.8f * backgroundSize.width, 0.8f * backgroundSize.height);
    tiaraButton->setPosition(0.8f * backgroundSize.width, 0.68f * backgroundSize.height);
    strip.addCategoryButtons(background, {jewelleryButton, tiaraButton});
}

void TryroomScene::addCharacter() {
    const DressedPrincess::Figure figure =
        DressedPrincess::dress(background, Vec2(0.5f * backgroundSize.width, 0.56f * backgroundSize.height));
    princess = figure.princess;
    dress = figure.dress;
}

void TryroomScene::addDefaultElements() { DressedPrincess::decorate(dress); }

// ---------------------------------------------------------------- categories

void TryroomScene::changeCategory(int to) {
    SoundManager::sharedSoundManager()->playButtonClick();
    strip.remove();
    category = to;
    addTopScroll(catalogItems());
}

void TryroomScene::onJewelleryButtonCallback(Ref*) { changeCategory(kJewellery); }
void TryroomScene::onTiaraButtonCallback(Ref*) { changeCategory(kTiaras); }

// ---------------------------------------------------------------- trying on

Sprite* TryroomScene::putOn(BaseItem* item, Sprite* current, const Vec2& at, const Vec2& glow) {
    if (current) current->removeFromParent();
    Sprite* sprite = DressedPrincess::putOn(princess, item, at, 110);
    ChoiceFeedback::twinkleBurst(princess, DressedPrincess::within(princess, glow));
    return sprite;
}

void TryroomScene::tiaraButtonCallback(Ref* sender) {
    SoundManager::sharedSoundManager()->playButtonClick();
    // Only what the strip shows answers.
    auto* tiara = dynamic_cast<Taira*>(strip.shownItemFor(catalogItems(), sender));
    if (!tiara) return;
    if (!princess) {
        log("TryroomScene: no princess to try the tiara on");
        return;
    }
    tiaraSprite = putOn(tiara, tiaraSprite, DressLayout::kTiaraAt, DressLayout::kTiaraAt);
    GameManager::sharedGameManager()->player->selectedTiara = tiara;
    SoundManager::sharedSoundManager()->playSparkleSound();
    ChoiceFeedback::showNextHint(nextButton);
}

void TryroomScene::jewelleryButtonCallback(Ref* sender) {
    SoundManager::sharedSoundManager()->playButtonClick();
    // Any item of the strip answers, shown or not.
    auto* jewellery = dynamic_cast<Jewellary*>(strip.itemFor(catalogItems(), sender));
    if (!jewellery) return;
    if (!princess) {
        log("TryroomScene: no princess to try the jewellery on");
        return;
    }
    jewellerySprite = putOn(jewellery, jewellerySprite, DressLayout::kJewelleryAt, kJewelleryGlow);
    GameManager::sharedGameManager()->player->selectedJewellery = jewellery;
    ChoiceFeedback::showNextHint(nextButton);
    SoundManager::sharedSoundManager()->playSparkleSound();
}

void TryroomScene::restoreChoices(Taira* tiara, Jewellary* jewellery) {
    if (!princess) return;
    Player* player = GameManager::sharedGameManager()->player.get();
    if (tiara) {
        if (tiaraSprite) tiaraSprite->removeFromParent();
        tiaraSprite = DressedPrincess::putOnTiara(princess, tiara);
        player->selectedTiara = tiara;
    }
    if (jewellery) {
        if (jewellerySprite) jewellerySprite->removeFromParent();
        jewellerySprite = DressedPrincess::putOnJewellery(princess, jewellery);
        player->selectedJewellery = jewellery;
    }
    if (tiara || jewellery) ChoiceFeedback::showNextHint(nextButton);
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
