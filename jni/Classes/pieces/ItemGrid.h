// The parts every scrolling strip of catalog items shares: a button per
// item showing its grid picture, the item behind a pressed button, and the
// menu of buttons inside the strip's scroll view with its hint swing.
#pragma once

#include "BaseItem.h"
#include "StripMore.h"
#include "pel/base/Containers.h"
#include "pel/base/RefPtr.h"
#include "pel/ui/Menu.h"
#include "pel/ui/MenuItem.h"
#include "pel/scene/Sprite.h"
#include "pel/ui/ScrollView.h"

class ItemGrid {
public:
    // How one strip of items is laid out inside its strip background (gW x
    // gH, its content size): the scroll view's window and corner, the size
    // of what scrolls, and the cells, measured on a reference picture. Set
    // by name: StripLayout().window(w, h).corner(x, yPoints)...
    struct StripLayout {
        float viewW = 0, viewH = 0;        // window, in strip widths and heights
        float viewX = 0, viewYPoints = 0;  // corner: x in strip widths, y in design points (height-adjusted)
        float contentW = 0, contentH = 0;  // in strip widths and heights
        const char* reference = "";
        float cellW = 0, cellH = 0;  // in reference widths and heights
        float rowY = 0;              // in content heights
        float itemScale = 1;

        StripLayout& window(float w, float h) { viewW = w, viewH = h; return *this; }
        StripLayout& corner(float x, float yPoints) { viewX = x, viewYPoints = yPoints; return *this; }
        StripLayout& content(float w, float h) { contentW = w, contentH = h; return *this; }
        StripLayout& cells(const char* picture, float w, float h) { reference = picture, cellW = w, cellH = h; return *this; }
        StripLayout& row(float y) { rowY = y; return *this; }
        StripLayout& scale(float s) { itemScale = s; return *this; }
    };
    struct Strip {
        pel::ScrollView* view = nullptr;
        pel::Menu* menu = nullptr;
        StripMore* more = nullptr;  // the chevron's button
    };
    // Fills `buttons` with one button per item in one row (item i at i whole
    // cells plus one unit from the menu's corner, which sits half a cell in),
    // in a horizontal, bouncing scroll view added to `stripBackground`; the
    // menu swings once and the view starts at its left end. Each button
    // fades to full opacity over 0.5 s. A tap on the strip picture's chevron
    // scrolls by one cell (StripMore).
    static Strip addStrip(pel::Sprite* stripBackground, const StripLayout& layout, pel::Array* items, pel::Ref* target,
                          pel::SEL_MenuHandler handler, pel::Array* buttons);

    // A row of buttons laid right to left in whole units on a grid strip
    // `stripWidth` wide: the first at startX strip widths, each item of
    // `category` moving the next one `step` strip widths to the left, all at
    // rowY of the view's height. The menu goes into `view` (or `fallback`
    // without one, unscrolled), which starts getWidthAdjustedPoint(-30) in.
    struct RowLayout {
        float startX, rowY, step;
        const char* category;
    };
    static pel::Menu* addRow(const RowLayout& layout, pel::Array* items, float stripWidth, pel::ScrollView* view,
                             pel::Node* fallback, pel::Ref* target, pel::SEL_MenuHandler handler, pel::Array* buttons);

    // The grid of catalog items below a scene's work (the cloth and the
    // thread grids): the grid picture, the scroll view inside it, and a row
    // of item buttons (addRow) in a menu inside the view.
    struct Grid {
        pel::Sprite* background = nullptr;
        pel::ScrollView* view = nullptr;
        pel::Menu* menu = nullptr;
        StripMore* more = nullptr;  // the chevron's button
        pel::RefPtr<pel::Array> items = pel::Array::create();  // of MenuItemImage, one per catalog item
        pel::RefPtr<pel::Array> catalog;                       // the catalog items behind them
    };
    // The grid picture "Images/3_ClothSelection/grid_bg.png" on `parent` at
    // `z`, centred at x, `heightsUp` of its own heights up; inside it (z 1)
    // a horizontal, bouncing scroll view at `viewAt` showing 1/1.26 of the
    // picture's width and 0.835 of its height of content 2.2 widths by one
    // height.
    static void addGrid(Grid& grid, pel::Node* parent, int z, float x, float heightsUp, const pel::Vec2& viewAt);
    // The row of `catalog`'s items in the grid's view (in `fallback`
    // without a grid picture), their taps going to `handler` on `target`; a
    // tap on the grid picture's chevron scrolls by one item (StripMore).
    static void fillGrid(Grid& grid, const RowLayout& row, pel::Array* catalog, pel::Node* fallback, pel::Ref* target,
                         pel::SEL_MenuHandler handler);

    // A button whose normal and selected looks are both the item's grid
    // picture; a press calls `selector` on `target` with the button.
    static pel::MenuItemImage* buttonFor(BaseItem* item, pel::Ref* target, pel::SEL_MenuHandler selector);
    // The catalog entry at the pressed button's index among `buttons`, or
    // null (unknown button, missing arrays, index past the catalog).
    static BaseItem* itemFor(pel::Array* buttons, pel::Array* catalog, pel::Ref* sender);
    // A menu of the buttons at `at`, added at `z` to the scroll view (or to
    // `fallback` when there is no view), swinging once to hint that the strip
    // scrolls.
    static pel::Menu* addMenu(pel::Array* buttons, pel::ScrollView* view, pel::Node* fallback, const pel::Vec2& at,
                              int z);
    // Takes a strip (its background carries the view and the menu) off its
    // parent, empties its buttons and forgets the three nodes.
    static void removeStrip(pel::Sprite*& background, pel::ScrollView*& view, pel::Menu*& menu, pel::Array* buttons);
    // A back-in swing getWidthAdjustedPoint(260) to the left over 1 s, and
    // back over 1 s.
    static void swingHint(pel::Node* menu);
};
