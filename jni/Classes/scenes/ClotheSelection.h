// The cloth step, one scene in three phases: choose the cloth's colour from a
// scrolling grid (the cloth in the middle takes the colour), spray it with a
// bottle dragged over it until three water drops show, then iron it until the
// drops are gone. The iron jumps away and the chalk step follows.
//
// The bottle, the drops and the iron are children of the cloth, so touches
// are taken into the cloth's coordinates; the band that limits where the
// tools may go is measured in the background's.
//
// The tools answer the finger: while the bottle is held, mist leaves its
// nozzle; while the iron is held, steam rises from it, and the cloth's
// wrinkles (a picture of their own over the smooth cloth, in its tint) fade
// as the bar fills, gone when it is full.
#pragma once

#include "BaseScene.h"
#include "ItemGrid.h"
#include "pel/base/Containers.h"
#include "pel/base/RefPtr.h"
#include "pel/fx/ParticleSystem.h"
#include "pel/ui/Label.h"
#include "pel/ui/ScrollView.h"

class ClotheSelection : public BaseScene {
public:
    enum Phase { kChoosing = 0, kSpraying = 1, kIroning = 2, kFinished = 3 };

    static ClotheSelection* create();
    static pel::Scene* scene();

    void keyBackClicked() override { prevBtnPressed(); }
    void nextBtnPressed() override;
    void prevBtnPressed() override;

    void populateScrollView(pel::Array* items);
    void menuItemCallback(pel::Ref* sender);

    int phase = kChoosing;
    pel::Label* chooseLabel = nullptr;
    ItemGrid::Grid grid;
    pel::Sprite* clothSprite = nullptr;
    pel::Sprite* wrinkles = nullptr;  // child of the cloth, over it, below the drops
    bool nextShownOnce = false;
    pel::Sprite* sprayBottle = nullptr;
    pel::Sprite* sprayHandle = nullptr;
    pel::LayerColor* nozzleArea = nullptr;
    pel::ParticleSystem* mist = nullptr;  // child of the bottle at its nozzle; emits while the bottle is held
    pel::Sprite* waterDrops[3] = {nullptr, nullptr, nullptr};
    int sprayCount = 0;
    bool spraying = false;
    pel::Sprite* iron = nullptr;
    pel::ParticleSystem* steam = nullptr;  // child of the iron at its top; emits while the iron is held
    bool ironDragging = false;
    pel::Vec2 grabOffset;
    bool dropFadeStarted[3] = {false, false, false};

    // A dress coming back to this scene: the player's cloth shown as chosen
    // (`chosen`) and the scene taken on to `at` (choosing, spraying or
    // ironing) as if the earlier phases had been played.
    void resumeAt(int at, bool chosen);

private:
    friend class BaseScene;
    ClotheSelection() = default;

    bool init() override;
    void onTouchesBegan(const std::vector<pel::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<pel::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<pel::Touch*>& touches) override;
    // A touch the system takes away ends like a lifted finger: the tool's
    // sound stops and a full bar still completes the step.
    void onTouchesCancelled(const std::vector<pel::Touch*>& touches) override { onTouchesEnded(touches); }

    // Choosing.
    void setContents();
    void addDefaultGridCloth();
    void setGridStructure();
    void AdsDelayCallback();
    // Spraying and ironing.
    void addSprayBottle();
    void spray();
    void endSpray();
    void removeSprayBottle();
    void addIron();
    void endIronDrag();
    void endIroning();
    void removeIron();
    void endScene();

    pel::Sprite* levelBarBase = nullptr;
    pel::Sprite* levelBar = nullptr;
    bool sprayStartedSent = false;
    bool ironingStartedSent = false;

    // Q.y strictly between 0.2 and 0.75 of the background's height.
    bool insideBand(const pel::Vec2& inBackground) const;
    // One spray or iron move: adds its share to the progress bar.
    void addProgress();
    void showCloth(const pel::Color3B& colour);
    // The wrinkles as the ironing bar stands: the cloth's own opacity, less
    // the share of the bar that is filled.
    void smoothWrinkles();
    // A tool's puffs, stopped until the tool is held.
    static pel::ParticleSystem* addPuffs(pel::Node* tool, const char* plist, const pel::Vec2& at, int z);
    static void holdPuffs(pel::ParticleSystem* puffs, bool held);
};
