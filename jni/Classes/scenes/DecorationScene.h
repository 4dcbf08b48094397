// Decoration: the sewn dress alone on the decoration background, a strip of
// items along the bottom and three category buttons (stones, patterns,
// embellishments) on the right. One pattern and one embellishment at a time
// (a new choice replaces the last of its kind); stones pile up and can be
// dragged about with a finger. Everything goes into the player record in
// dress coordinates, from which the try room and the end scene redraw the
// dress. Entering the scene clears the decorations and the try-room choices.
//
// Stone dragging takes all-at-once touches, switched on by the first
// embellishment or stone; the menus (buttons) take their touches first.
#pragma once

#include "BaseItem.h"
#include "BaseScene.h"
#include "CategoryStrip.h"
#include "pel/base/Containers.h"
#include "pel/base/RefPtr.h"
#include "pel/ui/ScrollView.h"

class Patterns;
class Embelishments;
class Stone;

class DecorationScene : public BaseScene {
public:
    enum Category { kStones = 1, kPatterns = 2, kEmbellishments = 3 };

    static DecorationScene* create();
    static pel::Scene* scene();

    void nextBtnPressed() override;
    void prevBtnPressed() override;

    // Category buttons.
    void onStonesButtonClick(pel::Ref* sender);
    void onPatternButtonCallback(pel::Ref* sender);
    void onEmbalishmentButtonCallbackCallback(pel::Ref* sender);
    // Items of the strip; the sender is the tapped item button.
    void stonesButtonClick(pel::Ref* sender);
    void patternButtonCallback(pel::Ref* sender);
    void embalishmentButtonCallback(pel::Ref* sender);

    // A dress coming back: these choices put on it again, without the
    // feedback of a tap (the player record gets them as by a tap).
    void restoreChoices(Patterns* pattern, Embelishments* embellishment, pel::Array* stones);

    void setContent();
    void addTopScroll(pel::Array* items);
    void addCharacter();
    void addGridButtons();
    // (x - w/2, y - h/2, w, h) from the position in the parent and the
    // content size; scale is ignored.
    pel::Rect getRectForSprite(pel::Node* sprite) const;

    pel::Sprite* dress = nullptr;  // parent of every decoration: positions are dress coordinates
    pel::Sprite* patternSprite = nullptr;
    pel::Sprite* embellishmentSprite = nullptr;
    pel::RefPtr<pel::Array> stoneSprites;  // in the order placed; entry i draws placedStones[i]
    CategoryStrip strip;
    pel::MenuItemImage* stonesButton = nullptr;
    pel::MenuItemImage* patternsButton = nullptr;
    pel::MenuItemImage* embellishmentsButton = nullptr;
    int category = kStones;
    bool dragging = false;

private:
    friend class BaseScene;
    DecorationScene() = default;

    bool init() override;
    // How far the category buttons' column must move up so that its lowest
    // edge, `columnBottom`, stays clear of the next button; 0 when it is.
    float columnLift(float columnBottom) const;

    // Dragging a placed stone.
    void onTouchesBegan(const std::vector<pel::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<pel::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<pel::Touch*>& touches) override;
    // A touch the system takes away drops the stone where it is.
    void onTouchesCancelled(const std::vector<pel::Touch*>& touches) override { onTouchesEnded(touches); }
    int draggedStone = -1;  // index in stoneSprites / placedStones

    // The catalog list of the current category.
    pel::Array* catalogItems() const;
    // The common start of an item tap: the click, then the catalog item of
    // a button lying in the strip's visible window (null otherwise).
    BaseItem* tappedItem(pel::Ref* sender);
    void changeCategory(int to);
    void putPattern(Patterns* pattern);
    void putEmbellishment(Embelishments* embellishment);
    void putStone(Stone* stone, const pel::Vec2& at);
};
