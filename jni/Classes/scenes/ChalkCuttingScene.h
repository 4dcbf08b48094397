// Chalk outlining and cutting: the chosen cloth lies on the shelf as four
// quarters around the dress piece. The player first drags the chalk over the
// quarters (each one touched gets its solid chalk line), then the scissors
// (each quarter cut is lifted away from the dress a little later). When all
// four are out the next button appears.
//
// Tool-to-quarter hits compare the tool's rectangle (scene layer space) with
// the quarter's dotted line rectangle brought into the same space; quarters
// are tried bottom left, top left, top right, bottom right, one per move.
#pragma once

#include "BaseScene.h"

class ChalkCuttingScene : public BaseScene {
public:
    // Quarter indices (also the order the pieces are added to the cloth).
    enum Quarter { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3, QuarterCount = 4 };
    // The order in which tools are tested against the quarters.
    static const Quarter kTestOrder[QuarterCount];

    static ChalkCuttingScene* create();
    static pel::Scene* scene();

    void nextBtnPressed() override;
    void prevBtnPressed() override;

    // A dress coming back at the cutting: the outline drawn, the scissors
    // brought in as after the chalking.
    void resumeCutting();

    // (x - w/2, y - h/2, w, h) from the position in the parent and the
    // content size; scale and rotation are ignored.
    pel::Rect getRectForSprite(pel::Node* sprite) const;

    void bringScissors();

    // What the touches do; the values are the step's own.
    enum Mode { kChalking = 1, kChangingToCutting = -1, kCutting = 2 };
    Mode mode = kChalking;
    pel::Sprite* clothSprite = nullptr;
    pel::Sprite* dressHolder = nullptr;
    pel::Sprite* dressPiece = nullptr;
    pel::Sprite* quarterHolder[QuarterCount] = {};
    pel::Sprite* quarterPiece[QuarterCount] = {};
    pel::Sprite* dottedLine[QuarterCount] = {};
    pel::Sprite* chalkLine[QuarterCount] = {};
    bool quarterDone[QuarterCount] = {};  // outlined while chalking, taken out while cutting
    bool sparkleShown[QuarterCount] = {};
    pel::Sprite* chalk = nullptr;
    pel::Sprite* scissors = nullptr;
    bool chalkActive = false;
    bool scissorsActive = false;
    bool cuttingDone = false;

private:
    friend class BaseScene;
    ChalkCuttingScene() = default;

    bool init() override;
    void setContents();
    void addClothPieces();
    void addChalk();
    // The quarter's dotted line rectangle in the scene layer's space.
    pel::Rect getQuarterHitRect(int quarter) const;
    void outliningDone();
    void playScisserAnimation();
    void stopScisserAnimation();
    void takeOutTopLeftPiece();
    void takeOutTopRightPiece();
    void takeOutBottomLeftPiece();
    void takeOutBottomRightPiece();
    void outlineCuttingDone();
    void enableTouchHere(float dt = 0);

    // The tools follow the finger: the chalk first, then the scissors.
    void onTouchesBegan(const std::vector<pel::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<pel::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<pel::Touch*>& touches) override;
    // A touch the system takes away ends like a lifted finger (the scissors
    // stop snipping and their sound stops).
    void onTouchesCancelled(const std::vector<pel::Touch*>& touches) override { onTouchesEnded(touches); }

    bool chalkingStartedSent = false;
    bool cuttingStartedSent = false;

    // First quarter of the test order not yet done that the tool hits, or -1.
    int findHitQuarter(pel::Node* tool) const;
    bool allQuartersDone() const;
    void chalkMoved(const pel::Vec2& p);
    void scissorsMoved(const pel::Vec2& p);
    void takeOut(int quarter);
    // enableTouchHere 1.5 s from now; without `restart` a pending one is kept.
    void scheduleTouchReturn(bool restart);
    // Runs a call on this layer after `delay` seconds (dies with the scene).
    void callLater(float delay, pel::SEL_CallFunc selector);
};
