// The item strip along the bottom of the decoration and try-room scenes and
// the column of category buttons that switches it: one strip at a time, built
// anew (ItemGrid::addStrip) for the category chosen.
#pragma once

#include <initializer_list>

#include "BaseItem.h"
#include "ItemGrid.h"
#include "pel/base/Containers.h"
#include "pel/base/RefPtr.h"
#include "pel/ui/Menu.h"
#include "pel/ui/MenuItem.h"
#include "pel/ui/ScrollView.h"

class CategoryStrip {
public:
    // The strip picture "Images/3_ClothSelection/grid_bg.png", `scaleY` high,
    // at `at` on `parent` (z 11), holding the items of `catalog` laid out by
    // `layout`, their taps going to `handler` on `target`.
    void show(pel::Node* parent, const pel::Vec2& at, float scaleY, const ItemGrid::StripLayout& layout,
              pel::Array* catalog, pel::Ref* target, pel::SEL_MenuHandler handler);
    // Takes the strip away and forgets its nodes and buttons.
    void remove();
    // The category buttons in one menu at `parent`'s origin (z 0), which
    // becomes the game manager's active menu; each pulses forever.
    void addCategoryButtons(pel::Node* parent, std::initializer_list<pel::MenuItem*> buttons);

    // The catalog item of a tapped item button, or null.
    BaseItem* itemFor(pel::Array* catalog, pel::Ref* sender) const;
    // The same, only for a button lying in the strip's visible window.
    BaseItem* shownItemFor(pel::Array* catalog, pel::Ref* sender) const;

    pel::Sprite* background = nullptr;  // carries the scroll view
    pel::ScrollView* view = nullptr;
    pel::Menu* menu = nullptr;
    StripMore* more = nullptr;  // the chevron's button
    pel::RefPtr<pel::Array> items = pel::Array::create();  // item buttons, index = catalog index
    pel::Menu* categoryMenu = nullptr;
};
