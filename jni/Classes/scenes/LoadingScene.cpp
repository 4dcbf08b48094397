#include "LoadingScene.h"

#include "CrossPromoX.h"
#include "GameManager.h"
#include "PlayGameScene.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"
#include "pel/base/Log.h"

using namespace pel;

LoadingScene* LoadingScene::create() { return make<LoadingScene>(); }

Scene* LoadingScene::scene() { return wrap(create()); }

LoadingScene* LoadingScene::create(BaseScene* next) {
    LoadingScene* scene = create();
    if (scene) scene->next_ = next;
    return scene;
}

LoadingScene::~LoadingScene() {
    CrossPromoX* manager = CrossPromoX::sharedCrossPromoX();
    if (manager->getWaitingLoadingScene() == this) manager->CPX_releaseLoading();
}

bool LoadingScene::init() {
    if (!BaseScene::init()) return false;
    GameManager::sharedGameManager()->isGameplayScene = false;
    setBackground(CrossPromoX::scenePicture(
        "CrossPromoX/splash-quiboapps-portrait.png", "CrossPromoX/splash-quiboapps-landscape.png",
        "CrossPromoX/splash-lorvanta-portrait.png", "CrossPromoX/splash-lorvanta-landscape.png"));
    backgroundSize = background->getContentSize();

    circle_ = Sprite::create("CrossPromoX/loading_circle.png");
    circle_->setPosition(0.5f * backgroundSize.width, 0.225f * backgroundSize.height);
    circle_->setScale(0.45f);
    circle_->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
    background->addChild(circle_);

    // The wait is an action on the scene's layer: it stops when the scene goes.
    runAction(Sequence::create(FadeTo::create(kWaitSeconds, 255),
                               CallFunc::create(this, callfunc_selector(LoadingScene::moveWithoutLoadComplete))));
    return true;
}

void LoadingScene::moveWithoutLoadComplete() {
    GameManager* gm = GameManager::sharedGameManager();
    if (!gm->serverKickOffPending) return;  // keeps waiting for the server's list
    if (CrossPromoX::sharedCrossPromoX()->hasSignedInResponse()) {
        onSignedInResponse();
        return;
    }
    gm->initiateQuiboGRPSDK();
    moveToNextScene();
    log("GPS>> moveWithoutLoadComplete");
}

void LoadingScene::onSignedInResponse() {
    GameManager::sharedGameManager()->initiateQuiboGRPSDK();
    moveToNextScene();
    log("GPS>> onSignedInResponse");
}

void LoadingScene::moveToNextScene() {
    if (left_) return;
    left_ = true;
    CrossPromoX* manager = CrossPromoX::sharedCrossPromoX();
    BaseScene* target = next_.get();
    if (GameManager::sharedGameManager()->showPromoAfterLoading)
        target = manager->CPX_showPlayGameSceneFromServer(next_.get());
    if (target) fadeTo(wrap(target));
}
