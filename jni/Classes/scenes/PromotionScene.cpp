#include "PromotionScene.h"

#include <algorithm>

#include "BuildSettings.h"
#include "CrossPromoX.h"
#include "GameManager.h"
#include "GoogleAnalyticsX.h"
#include "ScreenEdge.h"
#include "pel/scene/Director.h"
#include "pel/ui/Label.h"

using namespace pel;

bool PromotionScene::init() {
    if (!BaseScene::init()) return false;
    GameManager::sharedGameManager()->isGameplayScene = false;
    return true;
}

float PromotionScene::fontSize(float points) {
    float f = Director::getInstance()->getContentScaleFactor();
    return points / (f > 0 ? f : 1);
}

void PromotionScene::buildContent(BaseScene* next) {
    next_ = next;
    GoogleAnalyticsX::GA_sendScreenMeasurement("CrossPromoX Scene");
    setBackground(CrossPromoX::scenePicture(
        "CrossPromoX/cpx_scene_quibo_portrait.png", "CrossPromoX/cpx_scene_quibo_landscape.png",
        "CrossPromoX/cpx_scene_lorvanta_portrait.png", "CrossPromoX/cpx_scene_lorvanta_landscape.png"));
    backgroundSize = background->getContentSize();
    const float bgW = backgroundSize.width, bgH = backgroundSize.height;

    LayerColor* block = LayerColor::create(Color4B(0, 0, 0, 0), 0.6f * bgW, 0.2f * bgH);
    block->setPosition(0.2f * bgW, 0.535f * bgH);
    background->addChild(block);
    const float W = block->getContentSize().width, H = block->getContentSize().height;

    Sprite* icon = Sprite::create("Icon-144.png");
    icon->setPosition(0.2f * W, 0.5f * H);
    block->addChild(icon);

    Label* title = Label::create(BuildSettings::CrossPromo::gameTitle(), "Images/CrossPromoX/Vani.ttf",
                                 fontSize(28), Size(0.5f * W, 0.7f * H), TextHAlignment::Center);
    title->setColor(Color3B::BLACK);
    title->setAnchorPoint(Vec2(0, 0));
    title->setPosition(0.425f * W, 0.185f * H);
    block->addChild(title);

    MenuItemImage* play = MenuItemImage::create("CrossPromoX/cpx_scene_play_button.png",
                                                "CrossPromoX/cpx_scene_play_button.png", this,
                                                menu_selector(PromotionScene::moveToNextScene));
    play->setPosition(0.68f * W, 0.25f * H);
    Menu* menu = Menu::create({play});
    menu->setPosition(0, 0);
    block->addChild(menu);
}

LayerColor* PromotionScene::lowerBlock(float xShare, float yShare, float wShare, float hShare) {
    const float bgW = backgroundSize.width, bgH = backgroundSize.height;
    float x = xShare * bgW, w = wShare * bgW;
    if (ScreenEdge::narrowFrame()) {
        // The phone's picture draws the panel behind the block narrower: the
        // block keeps inside it, and on any narrower screen inside its margins.
        x = std::max(x, kPhoneBlockX * bgW);
        w = std::min(w, kPhoneBlockWidth * bgW);
        const float screenW = Director::getInstance()->getWinSize().width;
        const float margin = ScreenEdge::sideMargin(screenW);
        const float shownFrom = 0.5f * (bgW - screenW);  // the background is centred
        if (w > screenW - 2 * margin) w = screenW - 2 * margin;
        x = std::min(std::max(x, shownFrom + margin), shownFrom + screenW - margin - w);
    }
    LayerColor* block = LayerColor::create(Color4B(0, 0, 0, 0), w, hShare * bgH);
    block->setPosition(x, yShare * bgH);
    return block;
}

void PromotionScene::moveToNextScene(Ref*) {
    if (!next_) return;
    GoogleAnalyticsX::GA_sendEvent("CrossPromoX", "Scene>PlayNow", "Clicked");
    fadeTo(wrap(next_.get()));
}
