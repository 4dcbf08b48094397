// Sewing: the dress cut in the chalk step lies under the sewing machine, the
// threads of the catalog in a scrolling grid below it. The player picks a
// thread and presses the machine's button: the needle bobs, the button spins,
// the dress travels under the needle and one seam fades in, in the thread's
// colour. Four presses sew the four seams (top left, top right, bottom
// right, bottom left); when the button is ready again after the fourth, the
// next button appears and leads to decoration.
//
// All input goes through menus: the thread buttons and the machine button.
// The button is disabled from a press until 3.5 s later.
#pragma once

#include "BaseScene.h"
#include "ItemGrid.h"
#include "pel/base/Containers.h"
#include "pel/base/RefPtr.h"
#include "pel/ui/ScrollView.h"

class SewingScene : public BaseScene {
public:
    // Seam indices: the order of `threadPieces` and `pieceSewn`.
    enum Seam { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3, SeamCount = 4 };
    // The seam the i-th press of a round of four sews.
    static const Seam kSewingOrder[SeamCount];

    static SewingScene* create();
    static pel::Scene* scene();
    void onEnter() override;

    void nextBtnPressed() override;
    void prevBtnPressed() override;

    void populateScrollView(pel::Array* items);
    void menuItemCallback(pel::Ref* sender);
    void machineButtonCallback(pel::Ref* sender);

    pel::Sprite* clothContainer = nullptr;  // transparent; carries the dress and the seams
    pel::Sprite* dressHolder = nullptr;
    pel::Sprite* dressPiece = nullptr;
    pel::Sprite* threadPieces[SeamCount] = {};
    int pieceIndex = 0;  // presses so far, mod 4: which path and seam the next press sews
    bool pieceSewn[SeamCount] = {};
    pel::Sprite* machineBottom = nullptr;
    pel::Sprite* machineTop = nullptr;
    pel::Sprite* needle = nullptr;
    pel::MenuItemSprite* machineButton = nullptr;
    ItemGrid::Grid grid;

private:
    friend class BaseScene;
    SewingScene() = default;

    bool init() override;
    void setContents();
    void addPreparedDress();
    void addSewingMachine();
    void setGridStructure();
    void startMachine();
    void enableTouch();
    // How far the machine and the dress it carries were moved sideways, as
    // one group, to bring the machine whole onto a narrow screen (background
    // points; 0 where the whole background shows). The dress's paths under
    // the needle move with it.
    float machineShift = 0;

    // `x` (in the background), or nearer the middle where the dress would be
    // cut by the screen's edge there.
    float dressWholeAt(float x) const;
    // The waiting pulse of the machine button before the first press.
    void pulseButton(float from, float to);
};
