#include "DressedPrincess.h"

#include "DressLayout.h"
#include "Embelishments.h"
#include "GameManager.h"
#include "Patterns.h"
#include "Stone.h"

using namespace pel;

namespace DressedPrincess {

namespace {

// An item's picture as a sprite, or null for an item not chosen (none, or
// the empty record a new dress starts with).
Sprite* pictureOf(const BaseItem* item, String* picture) {
    if (!item || !item->imageText()[0] || !picture) return nullptr;
    return Sprite::create(picture->getCString());
}

}  // namespace

Vec2 within(const Node* node, const Vec2& fraction) {
    const Size s = node ? node->getContentSize() : Size();
    return Vec2(fraction.x * s.width, fraction.y * s.height);
}

Figure dress(Node* parent, const Vec2& at) {
    Figure figure;
    GameManager* gm = GameManager::sharedGameManager();
    Character* character = gm->selectedCharacter.get();
    if (!character) return figure;
    String* undressed = character->getUndressCharacter();
    figure.princess = Sprite::create(undressed ? undressed->getCString() : "");
    figure.princess->setPosition(at);
    parent->addChild(figure.princess, 10);

    Clothe* cloth = gm->player->selectedCloth.get();
    figure.dress = cloth ? pictureOf(cloth, cloth->getDressImageName()) : nullptr;
    if (figure.dress) {
        figure.dress->setPosition(within(figure.princess, DressLayout::kDressOnPrincess));
        figure.princess->addChild(figure.dress, 1);
    }
    return figure;
}

void decorate(Sprite* dress) {
    if (!dress) return;
    Player* player = GameManager::sharedGameManager()->player.get();
    // Stones where the player left them: their records hold dress coordinates.
    if (player->placedStones) {
        for (const auto& entry : *player->placedStones) {
            auto* stone = dynamic_cast<Stone*>(entry.get());
            if (Sprite* s = stone ? pictureOf(stone, stone->getGridImageName()) : nullptr) {
                s->setPosition(stone->getPosition());
                dress->addChild(s, 10);
            }
        }
    }
    if (Patterns* pattern = player->selectedPattern.get()) putOn(dress, pattern, DressLayout::kPatternAt, 0);
    if (Embelishments* embellishment = player->selectedEmbellishment.get())
        putOn(dress, embellishment, DressLayout::kEmbellishmentAt, 9);
}

Sprite* putOn(Node* holder, BaseItem* item, const Vec2& at, int z) {
    Sprite* s = item ? pictureOf(item, item->getInGameImageName()) : nullptr;
    if (!s) return nullptr;
    s->setPosition(within(holder, at));
    holder->addChild(s, z);
    return s;
}

Sprite* putOnTiara(Sprite* princess, BaseItem* tiara) { return putOn(princess, tiara, DressLayout::kTiaraAt, 110); }

Sprite* putOnJewellery(Sprite* princess, BaseItem* jewellery) {
    return putOn(princess, jewellery, DressLayout::kJewelleryAt, 110);
}

}  // namespace DressedPrincess
