// The promotion-announcement scene: the game's block and the text
// "Promotion Coming soon....".
#pragma once

#include "PromotionScene.h"

class FreeGamePromoScene : public PromotionScene {
public:
    static FreeGamePromoScene* create(BaseScene* next);
    static FreeGamePromoScene* create();
    static pel::Scene* scene();

private:
    friend class BaseScene;
    FreeGamePromoScene() = default;
};
