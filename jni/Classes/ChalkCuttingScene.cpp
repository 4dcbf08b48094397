#include "ChalkCuttingScene.h"

ChalkCuttingScene* ChalkCuttingScene::create() {
    auto* layer = new ChalkCuttingScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

pel::Scene* ChalkCuttingScene::scene() { return wrap(create()); }

bool ChalkCuttingScene::init() {
    if (!BaseScene::init()) return false;
    setBackground("Images/3_ClothSelection/bg_cloth_selection.png");
    addBaseButtons();
    return true;
}
