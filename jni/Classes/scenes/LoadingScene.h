// The splash with a spinning loading circle shown while the game asks the
// configuration server for its promoted games. It starts the request and
// moves on - once - when the server's list arrives or its own 3-second wait
// finds the request due. The back key does nothing here.
#pragma once

#include "BaseScene.h"
#include "pel/base/RefPtr.h"

class LoadingScene : public BaseScene {
public:
    static constexpr float kWaitSeconds = 3.0f;

    static LoadingScene* create(BaseScene* next);
    static LoadingScene* create();
    static pel::Scene* scene();
    bool init() override;
    ~LoadingScene() override;

    void moveToNextScene();
    void onSignedInResponse();
    void moveWithoutLoadComplete();

    BaseScene* getNextScene() const { return next_.get(); }
    bool hasLeft() const { return left_; }
    pel::Sprite* getLoadingCircle() const { return circle_; }

private:
    friend class BaseScene;
    LoadingScene() = default;

    pel::RefPtr<BaseScene> next_;
    pel::Sprite* circle_ = nullptr;
    bool left_ = false;
};
