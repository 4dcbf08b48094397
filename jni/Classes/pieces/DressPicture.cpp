#include "DressPicture.h"

#include <cstring>

#include "DressLayout.h"
#include "DressSteps.h"
#include "DressedPrincess.h"
#include "GameManager.h"
#include "Stone.h"
#include "pel/scene/Sprite.h"

using namespace pel;

namespace {

template <class T>
T* entryOf(Array* list, int index) {
    if (!list || index < 0 || static_cast<size_t>(index) >= list->count()) return nullptr;
    return list->at<T>(static_cast<size_t>(index));
}

Sprite* pictureOf(String* name) { return name && name->length() ? Sprite::create(name->getCString()) : nullptr; }

Sprite* decoratedDress(const DressRecord& r) {
    GameManager* gm = GameManager::sharedGameManager();
    Clothe* cloth = entryOf<Clothe>(gm->cloths.get(), r.cloth);
    if (!cloth) return nullptr;
    Sprite* dress = pictureOf(cloth->getDressImageName());
    if (!dress) return nullptr;
    for (const DressRecord::PlacedStone& s : r.stones) {
        Stone* kind = entryOf<Stone>(gm->stones.get(), s.stone);
        if (Sprite* sprite = kind ? pictureOf(kind->getGridImageName()) : nullptr) {
            sprite->setPosition(s.inPoints());
            dress->addChild(sprite, 10);
        }
    }
    DressedPrincess::putOn(dress, entryOf<Patterns>(gm->patterns.get(), r.pattern), DressLayout::kPatternAt, 0);
    DressedPrincess::putOn(dress, entryOf<Embelishments>(gm->embellishments.get(), r.embellishment),
                           DressLayout::kEmbellishmentAt, 9);
    return dress;
}

}  // namespace

namespace DressPicture {

Sprite* dress(const DressRecord& r) {
    GameManager* gm = GameManager::sharedGameManager();
    Clothe* cloth = entryOf<Clothe>(gm->cloths.get(), r.cloth);
    if (!cloth) return nullptr;
    if (DressSteps::isCutOut(r.step)) return decoratedDress(r);
    Sprite* piece = Sprite::create("Images/3_ClothSelection/cloth_base.png");
    if (piece) piece->setColor(cloth->getColor());
    return piece;
}

Sprite* princess(const DressRecord& r) {
    GameManager* gm = GameManager::sharedGameManager();
    Character* character = entryOf<Character>(gm->characters.get(), r.princess);
    if (!character) character = entryOf<Character>(gm->characters.get(), 0);
    Sprite* body = character ? pictureOf(character->getUndressCharacter()) : nullptr;
    if (!body) return nullptr;
    if (Sprite* dress = decoratedDress(r)) {
        dress->setPosition(DressedPrincess::within(body, DressLayout::kDressOnPrincess));
        body->addChild(dress, 1);
    }
    DressedPrincess::putOnJewellery(body, entryOf<Jewellary>(gm->jewellery.get(), r.jewellery));
    DressedPrincess::putOnTiara(body, entryOf<Taira>(gm->tiaras.get(), r.tiara));
    return body;
}

}  // namespace DressPicture
