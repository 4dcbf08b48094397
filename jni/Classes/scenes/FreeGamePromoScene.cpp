#include "FreeGamePromoScene.h"

#include "pel/ui/Label.h"

using namespace pel;

FreeGamePromoScene* FreeGamePromoScene::create() { return make<FreeGamePromoScene>(); }

Scene* FreeGamePromoScene::scene() { return wrap(create()); }

FreeGamePromoScene* FreeGamePromoScene::create(BaseScene* next) {
    FreeGamePromoScene* scene = create();
    if (!scene) return nullptr;
    scene->buildContent(next);
    const float bgW = scene->backgroundSize.width, bgH = scene->backgroundSize.height;
    LayerColor* block = LayerColor::create(Color4B(0, 0, 0, 0), 0.6f * bgW, 0.18f * bgH);
    block->setPosition(0.2f * bgW, 0.225f * bgH);
    scene->background->addChild(block);
    Label* text = Label::create("Promotion Coming soon....", "Arial", fontSize(20), block->getContentSize(),
                                TextHAlignment::Left, TextVAlignment::Top);
    text->setColor(Color3B::BLACK);
    text->setAnchorPoint(Vec2(0, 0));
    text->setPosition(0, 0);
    block->addChild(text);
    return scene;
}
