// The base of every scene: a centred background sprite that carries the
// scene's content, the corner menu (home, sound, replay, photo behind one
// menu button), the step's next/back buttons, a small vertical progress bar
// and the photo function.
//
// Derived scenes call init(), then setBackground(), then whichever of
// addBaseButtons() / setNavButtons() / showMiniProgressBar() they want, and
// add their content to `background`.
#pragma once

#include "pel/scene/Scene.h"
#include "pel/scene/Sprite.h"
#include "pel/ui/Menu.h"
#include "pel/ui/MenuItem.h"
#include "pel/ui/ProgressTimer.h"

class BaseScene : public pel::Layer {
public:
    bool init() override;

    void setBackground(const char* path);
    void addBaseButtons();
    void setNavButtons(bool showNext);
    void showMiniProgressBar();
    void moveInProgressBar();
    void moveOutProgressBar();

    // Step navigation: derived scenes that show the buttons override these.
    virtual void nextBtnPressed();
    virtual void prevBtnPressed();
    // Corner menu.
    virtual void onMenuButtonClicked();
    virtual void onHomeButtonClicked();
    virtual void onRefreshButtonClicked();
    virtual void onCameraButtonClicked();
    virtual void onSoundButtonClicked();
    void onPhotoTaken();
    void hideHomeButton();
    void hideSoundButton();
    void hideRefreshButton();
    void hideCameraButton();

    // On entering, elements the screen's edge would cut on a frame narrower
    // than 3:4 are moved inward until whole (ScreenEdge.h).
    // It also has the next step's pictures decoded, kPreloadDelay seconds in.
    void onEnter() override;
    static constexpr float kPreloadDelay = 0.5f;
    // The same for an element a scene places after entering; true when it moved.
    bool keepOnScreen(pel::Node* node);
    // For a tool a finger drags: on a phone it stops at the screen's side,
    // margin kept, wherever the finger goes (ScreenEdge::holdWithin).
    static void keepDraggedOnScreen(pel::Node* tool);

    // Device keys: nothing by default.
    void keyBackClicked() override {}
    void keyMenuClicked() override {}

    // How far (background points) the next button sways to the right and
    // back once it shows, inviting the tap.
    static constexpr float kNextSway = 20.0f;

    pel::Size backgroundSize;
    pel::MenuItemImage* nextButton = nullptr;
    pel::MenuItemImage* backButton = nullptr;
    pel::Sprite* background = nullptr;
    bool menuExpanded = false;
    pel::MenuItemImage* homeButton = nullptr;
    pel::MenuItemImage* cameraButton = nullptr;
    pel::MenuItemImage* refreshButton = nullptr;
    pel::MenuItemSprite* soundButton = nullptr;
    pel::MenuItemImage* menuButton = nullptr;
    pel::Sprite* soundSprite = nullptr;
    bool progressBarShown = false;
    pel::Sprite* progressBar = nullptr;
    pel::ProgressTimer* progressFill = nullptr;

protected:
    // Menu callbacks take the sender; these forward to the handlers above.
    void menuButtonTapped(pel::Ref*) { onMenuButtonClicked(); }
    void homeButtonTapped(pel::Ref*) { onHomeButtonClicked(); }
    void refreshButtonTapped(pel::Ref*) { onRefreshButtonClicked(); }
    void cameraButtonTapped(pel::Ref*) { onCameraButtonClicked(); }
    void soundButtonTapped(pel::Ref*) { onSoundButtonClicked(); }
    void nextButtonTapped(pel::Ref*) { nextBtnPressed(); }
    void backButtonTapped(pel::Ref*) { prevBtnPressed(); }

    // The "Assert error" box for a programming error in scene set-up. The
    // base's own boxes give their __LINE__ (moving those lines changes the
    // text); the steps' boxes give fixed texts.
    static void reportAssert(const char* file, const char* function, int line);
    // Replaces the running scene through a 0.5 s fade through white.
    static void fadeTo(pel::Scene* scene);
    // Wraps a freshly made layer into a new scene.
    static pel::Scene* wrap(pel::Layer* layer);
    // The body of every scene's create(): a new, initialised, autoreleased
    // layer, or null when its initialisation fails. T befriends BaseScene.
    template <class T>
    static T* make() {
        T* layer = new T();
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
};
