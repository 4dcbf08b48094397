#include "PlayGameScene.h"

#include "CrossPromo.h"
#include "CrossPromoX.h"
#include "pel/scene/Director.h"
#include "pel/ui/Label.h"

using namespace pel;

PlayGameScene* PlayGameScene::create() { return make<PlayGameScene>(); }

Scene* PlayGameScene::scene() { return wrap(create()); }

PlayGameScene* PlayGameScene::create(BaseScene* next, Array* games) {
    PlayGameScene* scene = create();
    if (!scene) return nullptr;
    scene->games_ = games ? games : Array::create();
    scene->items_ = Array::create();
    scene->buildContent(next);
    scene->buildIconRow();
    return scene;
}

void PlayGameScene::buildIconRow() {
    const float bgH = backgroundSize.height;
    LayerColor* block = lowerBlock(0.2f, 0.225f, 0.6f, 0.18f);
    const float W = block->getContentSize().width, H = block->getContentSize().height;
    ScrollView* scroll = ScrollView::create(Size(W, H));
    scroll->setPosition(0, 0);
    scroll->setDirection(ScrollDirection::Horizontal);
    scroll->setBounceable(false);
    block->addChild(scroll);

    float x = 0.05f * getContentSize().width;
    Size first;
    for (size_t i = 0; i < games_->count(); ++i) {
        MenuItemImage* item = CrossPromoX::iconItem(games_.get(), i, this, menu_selector(PlayGameScene::gameItemCallBack));
        if (!item) continue;
        auto* game = games_->at<CrossPromo>(i);
        // Icons of any size fit the row: at most kIconHeight of it high.
        if (item->getContentSize().height > kIconHeight * H) item->setScale(kIconHeight * H / item->getContentSize().height);
        const Size s(item->getContentSize().width * item->getScale(), item->getContentSize().height * item->getScale());
        item->setPosition(x, 0.35f * H);
        Label* name = Label::create(CrossPromo::text(game->getName()), "Arial", fontSize(15),
                                    Size(s.width, 2 * s.height), TextHAlignment::Center, TextVAlignment::Top);
        name->setColor(Color3B::BLACK);
        name->setAnchorPoint(Vec2(0, 0));
        // A child of the item: its own scale undoes the item's, so the text
        // keeps its size; (0, -2.05 icon heights) as shown.
        name->setScale(1.0f / item->getScale());
        name->setPosition(0, -2.05f * item->getContentSize().height);
        item->addChild(name);
        if (items_->count() == 0) first = s;
        items_->addObject(item);
        x += kSpacing * s.width;
    }
    if (items_->count() == 0) return;

    Menu* menu = Menu::createWithArray(items_.get());
    menu->setPosition(0, 0);
    scroll->addChild(menu, 2);
    const size_t n = std::max(items_->count(), kMinContentItems);
    scroll->setContentSize(Size(kSpacing * first.width * static_cast<float>(n), first.height * 0.2f * bgH));
    scroll_ = scroll;
    background->addChild(block);
}

void PlayGameScene::gameItemCallBack(Ref* sender) {
    CrossPromoX::openStorePage(games_.get(), sender, "Scene>MarketAppURL");
}
