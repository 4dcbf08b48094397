#include "DecorationScene.h"

#include <algorithm>

#include "ChoiceFeedback.h"
#include "DressLayout.h"
#include "DressedPrincess.h"
#include "Embelishments.h"
#include "GameManager.h"
#include "GoogleAnalyticsX.h"
#include "Patterns.h"
#include "SoundManager.h"
#include "SpriteRect.h"
#include "StripLayouts.h"
#include "StepOrder.h"
#include "Stone.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"
#include "pel/base/Log.h"
#include "pel/scene/Director.h"

using namespace pel;

namespace {

// The strip of a category and the handler of its items.
const ItemGrid::StripLayout& layoutOf(int category) {
    switch (category) {
        case DecorationScene::kPatterns: return StripLayouts::kPatterns;
        case DecorationScene::kEmbellishments: return StripLayouts::kEmbellishments;
        default: return StripLayouts::kStones;
    }
}

SEL_MenuHandler handlerOf(int category) {
    switch (category) {
        case DecorationScene::kPatterns: return menu_selector(DecorationScene::patternButtonCallback);
        case DecorationScene::kEmbellishments: return menu_selector(DecorationScene::embalishmentButtonCallback);
        default: return menu_selector(DecorationScene::stonesButtonClick);
    }
}

// Where a new stone lands on the dress, in dress widths and heights.
using DressLayout::kEmbellishmentAt;
using DressLayout::kPatternAt;
using DressedPrincess::within;
const Vec2 kNewStoneAt(0.45f, 0.62f);
// Space kept between the category buttons' column and the next button below it.
constexpr float kColumnGap = 6.0f;

}  // namespace

DecorationScene* DecorationScene::create() { return make<DecorationScene>(); }

Scene* DecorationScene::scene() { return wrap(create()); }

bool DecorationScene::init() {
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Decoration Screen");
    stoneSprites = Array::create();
    category = kStones;

    setBackground("6_DecorationScene/bg_decoration.png");
    setNavButtons(false);
    addBaseButtons();

    // A new round of decorating: nothing on the dress, nothing tried on.
    Player* player = GameManager::sharedGameManager()->player.get();
    player->placedStones = Array::create();
    player->selectedEmbellishment = nullptr;
    player->selectedJewellery = nullptr;
    player->selectedPattern = nullptr;
    player->selectedTiara = nullptr;

    setContent();
    setTouchEnabled(false);
    return true;
}

// ---------------------------------------------------------------- layout

void DecorationScene::setContent() {
    addTopScroll(catalogItems());
    addCharacter();
    addGridButtons();
    runAction(Sequence::create(FadeTo::create(1.0f, 255),
                               CallFunc::create(SoundManager::sharedSoundManager(),
                                                callfunc_selector(SoundManager::playVoiceLetsDecorate))));
}

Array* DecorationScene::catalogItems() const {
    GameManager* gm = GameManager::sharedGameManager();
    switch (category) {
        case kPatterns: return gm->patterns.get();
        case kEmbellishments: return gm->embellishments.get();
        default: return gm->stones.get();
    }
}

void DecorationScene::addTopScroll(Array* items) {
    strip.show(background, Vec2(0.5f * backgroundSize.width, 0.245f * backgroundSize.height), 0.8f, layoutOf(category),
               items, this, handlerOf(category));
}

void DecorationScene::addCharacter() {
    Clothe* cloth = GameManager::sharedGameManager()->player->selectedCloth.get();
    if (!cloth || !*cloth->imageText()) return;
    String* picture = cloth->getDressImageName();
    dress = Sprite::create(picture ? picture->getCString() : "");
    dress->setPosition(0.5f * backgroundSize.width, 0.6f * backgroundSize.height);
    background->addChild(dress, 0);
}

void DecorationScene::addGridButtons() {
    stonesButton = MenuItemImage::create("6_DecorationScene/Buttons/button_stones.png",
                                         "6_DecorationScene/Buttons/button_stones.png", this,
                                         menu_selector(DecorationScene::onStonesButtonClick));
    patternsButton = MenuItemImage::create("6_DecorationScene/Buttons/button_patterns.png",
                                           "6_DecorationScene/Buttons/button_patterns.png", this,
                                           menu_selector(DecorationScene::onPatternButtonCallback));
    embellishmentsButton = MenuItemImage::create("6_DecorationScene/Buttons/button_emblishments.png",
                                                 "6_DecorationScene/Buttons/button_emblishments.png", this,
                                                 menu_selector(DecorationScene::onEmbalishmentButtonCallbackCallback));
    Vec2 stones(0.8f * backgroundSize.width, 0.8f * backgroundSize.height);
    const Vec2 patterns(0, -1.15f * stonesButton->getContentSize().height);
    const Vec2 embellishments(0, patterns.y - 1.15f * patternsButton->getContentSize().height);
    stones.y += columnLift(stones.y + embellishments.y - 0.5f * embellishmentsButton->getContentSize().height);
    stonesButton->setPosition(stones);
    patternsButton->setPosition(stones + patterns);
    embellishmentsButton->setPosition(stones + embellishments);

    strip.addCategoryButtons(background, {stonesButton, patternsButton, embellishmentsButton});
}

float DecorationScene::columnLift(float columnBottom) const {
    // The next button stands in the same column, below the category buttons:
    // finger-sized buttons there would reach into it and take the taps meant
    // for its upper part. The column then moves up, just clear of it.
    if (!nextButton) return 0;
    const float nextTop =
        nextButton->getPositionY() + 0.5f * nextButton->getContentSize().height * nextButton->getScaleY();
    return std::max(0.0f, nextTop + kColumnGap - columnBottom);
}

Rect DecorationScene::getRectForSprite(Node* sprite) const { return rectForSprite(sprite); }

// ---------------------------------------------------------------- categories

void DecorationScene::changeCategory(int to) {
    SoundManager::sharedSoundManager()->playButtonClick();
    strip.remove();
    category = to;
    addTopScroll(catalogItems());
}

void DecorationScene::onStonesButtonClick(Ref*) { changeCategory(kStones); }
void DecorationScene::onPatternButtonCallback(Ref*) { changeCategory(kPatterns); }
void DecorationScene::onEmbalishmentButtonCallbackCallback(Ref*) { changeCategory(kEmbellishments); }

// ---------------------------------------------------------------- placing items

BaseItem* DecorationScene::tappedItem(Ref* sender) {
    SoundManager::sharedSoundManager()->playButtonClick();
    // Only what the strip shows answers.
    BaseItem* item = strip.shownItemFor(catalogItems(), sender);
    if (!item) return nullptr;
    if (!dress) {
        log("DecorationScene: no dress to decorate (no cloth chosen)");
        return nullptr;
    }
    return item;
}

void DecorationScene::patternButtonCallback(Ref* sender) {
    auto* pattern = dynamic_cast<Patterns*>(tappedItem(sender));
    if (!pattern) return;
    putPattern(pattern);
    ChoiceFeedback::twinkleBurst(dress, within(dress, kPatternAt));
    ChoiceFeedback::showNextHint(nextButton);
}

void DecorationScene::embalishmentButtonCallback(Ref* sender) {
    auto* embellishment = dynamic_cast<Embelishments*>(tappedItem(sender));
    if (!embellishment) return;
    putEmbellishment(embellishment);
    setTouchEnabled(true);
    ChoiceFeedback::twinkleBurst(dress, within(dress, kEmbellishmentAt));
    SoundManager::sharedSoundManager()->playSparkleSound();
    ChoiceFeedback::showNextHint(nextButton);
}

void DecorationScene::stonesButtonClick(Ref* sender) {
    auto* stone = dynamic_cast<Stone*>(tappedItem(sender));
    if (!stone) return;
    const Vec2 at = within(dress, kNewStoneAt);
    putStone(stone, at);
    setTouchEnabled(true);
    ChoiceFeedback::twinkleBurst(dress, at);
    ChoiceFeedback::showNextHint(nextButton);
    SoundManager::sharedSoundManager()->playSparkleSound();
}

void DecorationScene::putPattern(Patterns* pattern) {
    GameManager::sharedGameManager()->player->selectedPattern = pattern;
    if (patternSprite) patternSprite->removeFromParent();
    patternSprite = DressedPrincess::putOn(dress, pattern, kPatternAt, 0);
}

void DecorationScene::putEmbellishment(Embelishments* embellishment) {
    if (embellishmentSprite) embellishmentSprite->removeFromParent();
    embellishmentSprite = DressedPrincess::putOn(dress, embellishment, kEmbellishmentAt, 9);
    GameManager::sharedGameManager()->player->selectedEmbellishment = embellishment;
}

void DecorationScene::putStone(Stone* stone, const Vec2& at) {
    String* picture = stone->getGridImageName();
    Sprite* sprite = Sprite::create(picture ? picture->getCString() : "");
    sprite->setPosition(at);
    dress->addChild(sprite, 10);
    stoneSprites->addObject(sprite);

    // The record keeps its own copy; the catalog stone stays at (0, 0).
    Stone* placed = Stone::create(stone->nameText(), stone->categoryText(), stone->imageText(), stone->colour, at);
    GameManager::sharedGameManager()->player->placedStones->addObject(placed);
}

void DecorationScene::restoreChoices(Patterns* pattern, Embelishments* embellishment, Array* stones) {
    if (!dress) return;
    if (pattern) putPattern(pattern);
    if (embellishment) putEmbellishment(embellishment);
    if (stones)
        for (const auto& entry : *stones)
            if (auto* stone = dynamic_cast<Stone*>(entry.get())) putStone(stone, stone->getPosition());
    if (pattern || embellishment || (stones && stones->count() > 0)) {
        setTouchEnabled(true);
        ChoiceFeedback::showNextHint(nextButton);
    }
}

// ---------------------------------------------------------------- dragging stones

void DecorationScene::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty() || !dress) return;
    const Vec2 p = dress->convertToNodeSpace(touches.front()->getLocation());
    // The stone placed last lies on top: it is tried first.
    for (long i = static_cast<long>(stoneSprites->count()) - 1; i >= 0; --i) {
        if (getRectForSprite(stoneSprites->at<Node>(static_cast<size_t>(i))).containsPoint(p)) {
            dragging = true;
            draggedStone = static_cast<int>(i);
            return;
        }
    }
}

void DecorationScene::onTouchesMoved(const std::vector<Touch*>& touches) {
    if (touches.empty() || !dragging || !dress) return;
    Array* placed = GameManager::sharedGameManager()->player->placedStones.get();
    if (draggedStone < 0 || static_cast<size_t>(draggedStone) >= stoneSprites->count()) return;
    // No bounds: a stone may go anywhere, also off the dress.
    const Vec2 p = dress->convertToNodeSpace(touches.front()->getLocation());
    stoneSprites->at<Node>(static_cast<size_t>(draggedStone))->setPosition(p);
    if (placed && static_cast<size_t>(draggedStone) < placed->count())
        placed->at<Stone>(static_cast<size_t>(draggedStone))->setPosition(p);
}

void DecorationScene::onTouchesEnded(const std::vector<Touch*>&) { dragging = false; }

// ---------------------------------------------------------------- leaving

void DecorationScene::nextBtnPressed() {
    StepOrder::goNext(this);
    SoundManager::sharedSoundManager()->playButtonClick();
}

void DecorationScene::prevBtnPressed() {
    StepOrder::goPrevious(this);
    SoundManager::sharedSoundManager()->playButtonClick();
}
