// Try room: the chosen princess in the finished dress, with every decoration
// where the decoration step left it (stones at their stored dress
// coordinates), tries on a tiara and a piece of jewellery from a strip along
// the bottom; two category buttons on the right switch the strip. A new
// choice replaces the last of its kind; both go into the player record for
// the end scene. Every visit starts without tiara and jewellery.
#pragma once

#include "BaseItem.h"
#include "BaseScene.h"
#include "CategoryStrip.h"
#include "pel/base/Containers.h"
#include "pel/base/RefPtr.h"
#include "pel/ui/ScrollView.h"

class Taira;
class Jewellary;

class TryroomScene : public BaseScene {
public:
    enum Category { kJewellery = 1, kTiaras = 2 };

    static TryroomScene* create();
    static pel::Scene* scene();

    void nextBtnPressed() override;
    void prevBtnPressed() override;

    // Category buttons.
    void onJewelleryButtonCallback(pel::Ref* sender);
    void onTiaraButtonCallback(pel::Ref* sender);
    // Items of the strip; the sender is the tapped item button.
    void jewelleryButtonCallback(pel::Ref* sender);
    void tiaraButtonCallback(pel::Ref* sender);

    // A dress coming back: the tiara and the jewellery put on again, without
    // the feedback of a tap.
    void restoreChoices(Taira* tiara, Jewellary* jewellery);

    void setContent();
    void addTopScroll(pel::Array* items);
    void addGridButtons();

    pel::Sprite* princess = nullptr;
    pel::Sprite* dress = nullptr;  // child of the princess; the decorations are its children
    pel::Sprite* tiaraSprite = nullptr;
    pel::Sprite* jewellerySprite = nullptr;
    CategoryStrip strip;
    pel::MenuItemImage* jewelleryButton = nullptr;
    pel::MenuItemImage* tiaraButton = nullptr;
    int category = kJewellery;

private:
    friend class BaseScene;
    TryroomScene() = default;

    bool init() override;
    void addDefaultElements();

    void addCharacter();
    pel::Array* catalogItems() const;
    void changeCategory(int to);
    // Puts the item's in-game picture on the princess at `at` (fractions of
    // her picture) in place of `current`, with a burst of twinkles at `glow`.
    pel::Sprite* putOn(BaseItem* item, pel::Sprite* current, const pel::Vec2& at, const pel::Vec2& glow);
};
