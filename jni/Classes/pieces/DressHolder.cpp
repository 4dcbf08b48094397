#include "DressHolder.h"

#include "GameManager.h"

using namespace pel;

namespace DressHolder {

Parts addTo(Node* cloth, const Color3B& tint) {
    Parts parts;
    const Size c = cloth->getContentSize();
    parts.holder = Sprite::create("Images/5_ChalkSewingCutting/Cuttings/dress_alpha.png");
    parts.holder->setPosition(0.5f * c.width + GameManager::getWidthAdjustedPoint(6),
                              0.5f * c.height + GameManager::getHeightAdjustedPoint(16));
    parts.holder->setColor(tint);
    cloth->addChild(parts.holder);
    parts.piece = Sprite::create("Images/5_ChalkSewingCutting/Cuttings/dress.png");
    const Size d = parts.holder->getContentSize();
    parts.piece->setPosition(d.width / 2, d.height / 2);
    parts.piece->setColor(tint);
    parts.holder->addChild(parts.piece);
    return parts;
}

Vec2 corner(bool right, bool top, const Size& cloth, const Size& own) {
    return Vec2(right ? cloth.width - own.width / 2 : own.width / 2, top ? cloth.height - own.height / 2 : own.height / 2);
}

}  // namespace DressHolder
