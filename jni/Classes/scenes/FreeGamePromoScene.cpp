#include "FreeGamePromoScene.h"

#include "pel/ui/Label.h"

using namespace pel;

FreeGamePromoScene* FreeGamePromoScene::create() { return make<FreeGamePromoScene>(); }

Scene* FreeGamePromoScene::scene() { return wrap(create()); }

FreeGamePromoScene* FreeGamePromoScene::create(BaseScene* next) {
    FreeGamePromoScene* scene = create();
    if (!scene) return nullptr;
    scene->buildContent(next);
    LayerColor* block = scene->lowerBlock(0.2f, 0.225f, 0.6f, 0.18f);
    scene->background->addChild(block);
    Label* text = Label::create("Promotion Coming soon....", "Arial", fontSize(20), block->getContentSize(),
                                TextHAlignment::Left, TextVAlignment::Top);
    text->setColor(Color3B::BLACK);
    text->setAnchorPoint(Vec2(0, 0));
    text->setPosition(0, 0);
    block->addChild(text);
    return scene;
}
