// The promoted-games scene: the game's block and, below it, a horizontally
// scrolling row of the icons and names of promoted games not installed.
// Touching an icon opens its store page behind the parental gate.
#pragma once

#include "PromotionScene.h"
#include "pel/base/Containers.h"
#include "pel/ui/ScrollView.h"

class PlayGameScene : public PromotionScene {
public:
    static constexpr float kSpacing = 1.4f;     // icon widths from one icon to the next
    static constexpr size_t kMinContentItems = 5;
    static constexpr float kIconHeight = 0.55f;  // of the row's height at most

    static PlayGameScene* create(BaseScene* next, pel::Array* games);
    static PlayGameScene* create();
    static pel::Scene* scene();

    void gameItemCallBack(pel::Ref* sender);

    pel::Array* getGames() const { return games_.get(); }
    pel::Array* getIconItems() const { return items_.get(); }
    pel::ScrollView* getScrollView() const { return scroll_; }

private:
    friend class BaseScene;
    PlayGameScene() = default;
    void buildIconRow();

    pel::RefPtr<pel::Array> games_;
    pel::RefPtr<pel::Array> items_;
    pel::ScrollView* scroll_ = nullptr;
};
