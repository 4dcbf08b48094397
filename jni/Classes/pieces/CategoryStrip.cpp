#include "CategoryStrip.h"

#include "ActionHandler.h"
#include "GameManager.h"

using namespace pel;

void CategoryStrip::show(Node* parent, const Vec2& at, float scaleY, const ItemGrid::StripLayout& layout,
                         Array* catalog, Ref* target, SEL_MenuHandler handler) {
    background = Sprite::create("Images/3_ClothSelection/grid_bg.png");
    if (scaleY != 1.0f) background->setScaleY(scaleY);
    background->setPosition(at);
    parent->addChild(background, 11);
    const ItemGrid::Strip strip = ItemGrid::addStrip(background, layout, catalog, target, handler, items.get());
    view = strip.view;
    menu = strip.menu;
    more = strip.more;
}

void CategoryStrip::remove() {
    ItemGrid::removeStrip(background, view, menu, items.get());
    more = nullptr;
}

void CategoryStrip::addCategoryButtons(Node* parent, std::initializer_list<MenuItem*> buttons) {
    categoryMenu = Menu::create(buttons);
    categoryMenu->setPosition(Vec2());
    parent->addChild(categoryMenu, 0);
    GameManager::sharedGameManager()->activeMenu = categoryMenu;
    for (MenuItem* b : buttons) b->runAction(ActionHandler().getRepeatingScaleAction(0.7f, 0.95f, 1.0f));
}

BaseItem* CategoryStrip::itemFor(Array* catalog, Ref* sender) const {
    return ItemGrid::itemFor(items.get(), catalog, sender);
}

BaseItem* CategoryStrip::shownItemFor(Array* catalog, Ref* sender) const {
    BaseItem* item = itemFor(catalog, sender);
    auto* button = dynamic_cast<Node*>(sender);
    return item && button && view && view->isNodeVisible(button) ? item : nullptr;
}
