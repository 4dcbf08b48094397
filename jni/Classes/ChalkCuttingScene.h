// (Being written: the step's scene.) Entered through scene().
#pragma once

#include "BaseScene.h"

class ChalkCuttingScene : public BaseScene {
public:
    static ChalkCuttingScene* create();
    static pel::Scene* scene();
    bool init() override;

private:
    ChalkCuttingScene() = default;
};
