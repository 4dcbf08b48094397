#include "ItemGrid.h"

#include "GameManager.h"
#include "ScreenEdge.h"
#include "pel/actions/ActionEase.h"
#include "pel/actions/ActionInterval.h"
#include "pel/scene/Director.h"

using namespace pel;

MenuItemImage* ItemGrid::buttonFor(BaseItem* item, Ref* target, SEL_MenuHandler selector) {
    String* picture = item ? item->getGridImageName() : nullptr;
    const char* file = picture ? picture->getCString() : "";
    return MenuItemImage::create(file, file, target, selector);
}

BaseItem* ItemGrid::itemFor(Array* buttons, Array* catalog, Ref* sender) {
    if (!buttons || !catalog) return nullptr;
    const long index = buttons->indexOfObject(sender);
    if (index < 0 || static_cast<size_t>(index) >= catalog->count()) return nullptr;
    return catalog->at<BaseItem>(static_cast<size_t>(index));
}

Menu* ItemGrid::addRow(const RowLayout& L, Array* items, float stripWidth, ScrollView* view, Node* fallback,
                       Ref* target, SEL_MenuHandler handler, Array* buttons) {
    const float viewHeight = view ? view->getViewSize().height : 0;
    int x = static_cast<int>(stripWidth * L.startX);
    const int y = static_cast<int>(viewHeight * L.rowY);
    if (items) {
        for (Ref* obj : *items) {
            auto* item = static_cast<BaseItem*>(obj);
            MenuItemImage* button = buttonFor(item, target, handler);
            button->setPosition(static_cast<float>(x), static_cast<float>(y));
            if (item->isCategory(L.category)) x = static_cast<int>(static_cast<float>(x) - L.step * stripWidth);
            buttons->addObject(button);
        }
    }
    Menu* menu = addMenu(buttons, view, fallback, Vec2(), 10);
    if (view) view->setContentOffset(Vec2(GameManager::getWidthAdjustedPoint(-30), 0), false);
    return menu;
}

void ItemGrid::addGrid(Grid& grid, Node* parent, int z, float x, float heightsUp, const Vec2& viewAt) {
    grid.background = Sprite::create("Images/3_ClothSelection/grid_bg.png");
    const Size g = grid.background->getContentSize();
    grid.background->setPosition(x, heightsUp * g.height);
    parent->addChild(grid.background, z);

    grid.view = ScrollView::create(Size(g.width / 1.26f, 0.835f * g.height));
    grid.view->setPosition(viewAt);
    grid.view->updateInset();
    grid.view->setDirection(ScrollDirection::Horizontal);
    grid.view->setBounceable(true);
    grid.view->setContentSize(Size(2.2f * g.width, g.height));
    grid.background->addChild(grid.view, 1);
}

void ItemGrid::fillGrid(Grid& grid, const RowLayout& row, Array* catalog, Node* fallback, Ref* target,
                        SEL_MenuHandler handler) {
    grid.catalog = catalog;
    const float gw = grid.background ? grid.background->getContentSize().width : 0;
    Node* holder = grid.background ? static_cast<Node*>(grid.background) : fallback;
    grid.menu = addRow(row, catalog, gw, grid.view, holder, target, handler, grid.items.get());
    if (grid.view && !grid.more) grid.more = StripMore::addTo(grid.background, grid.view, row.step * gw);
}

Menu* ItemGrid::addMenu(Array* buttons, ScrollView* view, Node* fallback, const Vec2& at, int z) {
    Menu* menu = Menu::createWithArray(buttons);
    menu->setPosition(at);
    if (view) view->addChild(menu, z);
    else if (fallback) fallback->addChild(menu, z);
    swingHint(menu);
    return menu;
}

void ItemGrid::removeStrip(Sprite*& background, ScrollView*& view, Menu*& menu, Array* buttons) {
    if (buttons) buttons->removeAllObjects();
    if (background) background->removeFromParent();
    background = nullptr;
    view = nullptr;
    menu = nullptr;
}

void ItemGrid::swingHint(Node* menu) {
    const Vec2 at = menu->getPosition();
    menu->runAction(Sequence::create(
        EaseBackIn::create(MoveTo::create(1.0f, Vec2(at.x - GameManager::getWidthAdjustedPoint(260), at.y))),
        MoveTo::create(1.0f, at)));
}

ItemGrid::Strip ItemGrid::addStrip(Sprite* stripBackground, const StripLayout& L, Array* items, Ref* target,
                                   SEL_MenuHandler handler, Array* buttons) {
    Strip strip;
    // Wider than the narrowest phones: drawn smaller there, view and items with it.
    ScreenEdge::fitWidth(stripBackground, Director::getInstance()->getWinSize().width);
    const Size g = stripBackground->getContentSize();
    strip.view = ScrollView::create(Size(L.viewW * g.width, L.viewH * g.height));
    strip.view->setDirection(ScrollDirection::Horizontal);
    strip.view->setBounceable(true);
    strip.view->setPosition(L.viewX * g.width, GameManager::getHeightAdjustedPoint(L.viewYPoints));
    strip.view->setContentSize(Size(L.contentW * g.width, L.contentH * g.height));
    stripBackground->addChild(strip.view);

    Sprite* reference = Sprite::create(L.reference);
    const Size ref = reference->getContentSize();
    const int cellW = static_cast<int>(L.cellW * ref.width);
    const int cellH = static_cast<int>(L.cellH * ref.height);
    const int rowY = static_cast<int>(L.rowY * strip.view->getContentSize().height);

    buttons->removeAllObjects();
    if (items) {
        int i = 0;
        for (Ref* obj : *items) {
            MenuItemImage* button = buttonFor(static_cast<BaseItem*>(obj), target, handler);
            button->setPosition(static_cast<float>(i * cellW + 1), static_cast<float>(rowY));
            button->setScale(L.itemScale);
            buttons->addObject(button);
            ++i;
        }
    }
    strip.menu = addMenu(buttons, strip.view, stripBackground,
                         Vec2(static_cast<float>(cellW / 2), static_cast<float>(cellH / 2)), 1);
    strip.view->setContentOffset(Vec2(0, strip.view->minContainerOffset().y), false);
    for (Ref* button : *buttons) static_cast<Node*>(button)->runAction(FadeTo::create(0.5f, 255));
    strip.more = StripMore::addTo(stripBackground, strip.view, static_cast<float>(cellW));
    return strip;
}
