// The first scene: title, sparkles, menu music, the play button and the
// secondary buttons (app of the day, feedback after a finished dress, for
// parents), the album, and, with a dress in progress, a continue button showing it. The
// back key asks whether to quit.
#pragma once

#include "BaseScene.h"
#include "ExitDialog.h"

class MainMenuScene : public BaseScene {
public:
    static MainMenuScene* create();
    static pel::Scene* scene();

    void playButtonCallBack(pel::Ref* sender);
    // The dress in progress, opened at its step as it was.
    void continueButtonCallBack(pel::Ref* sender);
    // The album of finished dresses.
    void albumButtonCallBack(pel::Ref* sender);
    void AppOfTheDayButtonCallback(pel::Ref* sender);
    void onFeedbackButtonClicked(pel::Ref* sender);
    void ppxBtnCalled(pel::Ref* sender);
    void moreFunButtonCallBack(pel::Ref* sender);

    void keyBackClicked() override;
    // On entering, the promoted games' icons banner when the configuration
    // flow is on (ServerEntry).
    void onEnter() override;

    ExitDialog* exitDialog = nullptr;  // the dialog shown now (a child of the background)
    pel::MenuItemImage* playButton = nullptr;
    pel::MenuItemImage* feedbackButton = nullptr;
    pel::MenuItemImage* continueButton = nullptr;  // only with a dress in progress
    pel::MenuItemImage* albumButton = nullptr;

private:
    friend class BaseScene;
    MainMenuScene() = default;

    bool init() override;
    void setButtons();
    void enableTouches(pel::Ref* sender = nullptr);
    void disableTouches();
    pel::MenuItemImage* moreFunButton = nullptr;

    bool iconsBannerAsked_ = false;
};
