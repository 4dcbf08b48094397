#include "DressPicture.h"

#include <cstring>

#include "DressLayout.h"
#include "DressSteps.h"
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

void addAt(Sprite* parent, Sprite* child, const Vec2& fraction, int z) {
    if (!parent || !child) return;
    const Size s = parent->getContentSize();
    child->setPosition(fraction.x * s.width, fraction.y * s.height);
    parent->addChild(child, z);
}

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
    if (Patterns* p = entryOf<Patterns>(gm->patterns.get(), r.pattern))
        addAt(dress, pictureOf(p->getInGameImageName()), DressLayout::kPatternAt, 0);
    if (Embelishments* e = entryOf<Embelishments>(gm->embellishments.get(), r.embellishment))
        addAt(dress, pictureOf(e->getInGameImageName()), DressLayout::kEmbellishmentAt, 9);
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
    addAt(body, decoratedDress(r), DressLayout::kDressOnPrincess, 1);
    if (Jewellary* j = entryOf<Jewellary>(gm->jewellery.get(), r.jewellery))
        addAt(body, pictureOf(j->getInGameImageName()), DressLayout::kJewelleryAt, 110);
    if (Taira* t = entryOf<Taira>(gm->tiaras.get(), r.tiara))
        addAt(body, pictureOf(t->getInGameImageName()), DressLayout::kTiaraAt, 110);
    return body;
}

}  // namespace DressPicture
