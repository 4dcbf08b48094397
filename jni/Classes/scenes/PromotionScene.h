// What the two promotion scenes share: the publisher's background, the
// game's own icon and name with a play button that continues to the scene
// handed in, and a back key that does nothing. They show neither the corner
// menu nor the navigation buttons.
#pragma once

#include "BaseScene.h"
#include "pel/base/RefPtr.h"

class PromotionScene : public BaseScene {
public:
    bool init() override;

    // The play button: on to the next scene through a fade (none: nothing).
    void moveToNextScene(pel::Ref* sender = nullptr);

    BaseScene* getNextScene() const { return next_.get(); }

    // Label sizes are design points divided by the content scale factor.
    static float fontSize(float points);

protected:
    // Background, play block; the lower block is the derived scene's.
    void buildContent(BaseScene* next);
    // The lower block, `wShare` of the background wide from `xShare` of it,
    // `hShare` high from `yShare`. On a phone it keeps inside the panel its
    // picture draws there (kPhoneBlockX .. + kPhoneBlockWidth of the
    // background, the panel's inside) and inside the side margins: its text
    // wraps there, and nothing in it runs to the screen's edge.
    pel::LayerColor* lowerBlock(float xShare, float yShare, float wShare, float hShare);
    static constexpr float kPhoneBlockX = 0.24f;
    static constexpr float kPhoneBlockWidth = 0.52f;

    // Kept until the scene goes: the scene it continues to may have nobody
    // else holding it (the loading scene that made it is gone by then).
    pel::RefPtr<BaseScene> next_;
};
