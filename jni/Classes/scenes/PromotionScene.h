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

    // Kept until the scene goes: the scene it continues to may have nobody
    // else holding it (the loading scene that made it is gone by then).
    pel::RefPtr<BaseScene> next_;
};
