// The last step: the princess in the finished dress with everything the
// player put on it, end music, a photo frame that swings in with sparkles, a
// photo saved to the gallery on every visit, an interstitial, the rate prompt
// from the second visit of a run on (the parental gate, then the store), and
// two buttons: share (behind the parental gate) and replay (back to the
// princess selection).
//
// Timeline from creation: 0.75 s the interstitial request (and, from the
// second visit, 1.5 s later the rate prompt check); 1.5 s the frame, the
// sparkles, the buttons, the celebration sound and the photo.
#pragma once

#include "BaseScene.h"
#include "QuiboParentalGateX.h"
#include "pel/base/RefPtr.h"

class EndGameScene : public BaseScene {
public:
    static EndGameScene* create();
    static pel::Scene* scene();

    void shareButtonCallback();
    void nextBtnPressed() override;  // the replay button
    void keyBackClicked() override;

    pel::Sprite* princess = nullptr;
    pel::Sprite* dress = nullptr;
    pel::Sprite* frame = nullptr;
    pel::MenuItemImage* shareButton = nullptr;
    pel::MenuItemImage* replayButton = nullptr;
    // The gate opened last (share, or the rate prompt) while it is on stage;
    // the stage alone keeps it, so that once it has slid away its pictures go
    // with it rather than staying beside the next scene's as this one fades.
    // The gate has the back key while it is on stage, so the key cannot leave
    // this scene under it.
    pel::WeakPtr<QuiboParentalGateX> parentalGate;

private:
    friend class BaseScene;
    EndGameScene() = default;

    bool init() override;
    // Draws the dressed princess from the game manager and the player record.
    void setCharacter();
    // The frame, the sparkles, the buttons, the celebration and the photo.
    void setHappyCharacter();
    void startupCallBack(float dt = 0);
    void AdDelayCallback();
    void RateUsCallBack();
    // The frame drawn once the photo's flash has faded goes into the album
    // with the dress's choices (the game's own copy, beside the gallery's);
    // the dress in progress ends once the album has it.
    void keepInAlbum();

    void shareTapped(pel::Ref*) { shareButtonCallback(); }
};
