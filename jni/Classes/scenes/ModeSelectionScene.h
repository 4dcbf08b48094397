// Princess selection: a three-position carousel turned by two pulsing arrows
// or a horizontal swipe, and a select button that stores the princess in
// front and moves on to the cloth.
#pragma once

#include "BaseScene.h"

class ModeSelectionScene : public BaseScene {
public:
    static ModeSelectionScene* create();
    static pel::Scene* scene();

    void keyBackClicked() override { prevBtnPressed(); }
    void nextBtnPressed() override;
    void prevBtnPressed() override;

    void nextPressed(pel::Ref* sender = nullptr);
    void backPressed(pel::Ref* sender = nullptr);
    void onSelectPrinceClicked(pel::Ref* sender = nullptr);
    void onFirstCharacterButtonClicked(pel::Ref* sender = nullptr);
    void onSecondCharacterButtonClicked(pel::Ref* sender = nullptr);
    void onThirdCharacterButtonClicked(pel::Ref* sender = nullptr);

    // The carousel: its three princesses, and which of the two at the sides
    // has come to the front.
    pel::Sprite* firstPrincess = nullptr;
    pel::Sprite* secondPrincess = nullptr;
    pel::Sprite* thirdPrincess = nullptr;
    int secondInFront = 0;
    int thirdInFront = 0;
    pel::LayerColor* carouselLayer = nullptr;
    pel::MenuItemImage* rightArrow = nullptr;
    pel::MenuItemImage* leftArrow = nullptr;
    pel::Vec2 touchStart, touchEnd;

private:
    friend class BaseScene;
    ModeSelectionScene() = default;

    bool init() override;
    void onTouchesBegan(const std::vector<pel::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<pel::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<pel::Touch*>& touches) override;
    void moveCarouselRight();
    void moveCarouselLeft();
    void enableMenu(float dt = 0);
    pel::Menu* arrowMenu = nullptr;

    void bringToFront(pel::Sprite* front);
    void afterMove(float dx);
    void chooseCharacter(int index);
};
