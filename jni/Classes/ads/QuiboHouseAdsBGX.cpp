#include "QuiboHouseAdsBGX.h"

#include "pel/input/TouchDispatcher.h"
#include "pel/scene/Director.h"

QuiboHouseAdsBGX* QuiboHouseAdsBGX::create() {
    auto* layer = new QuiboHouseAdsBGX();
    layer->init();
    layer->autorelease();
    return layer;
}

bool QuiboHouseAdsBGX::init() {
    if (!pel::LayerColor::initWithColor(pel::Color4B(0, 0, 0, 0))) return false;
    pel::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(
        this, pel::TouchDispatcher::kMenuPriority, true);
    registered_ = true;
    return true;
}

QuiboHouseAdsBGX::~QuiboHouseAdsBGX() { unregisterFromTouches(); }

void QuiboHouseAdsBGX::unregisterFromTouches() {
    if (!registered_) return;
    registered_ = false;
    pel::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void QuiboHouseAdsBGX::onExit() {
    // Off stage (its scene was replaced) it must not block the next scene.
    unregisterFromTouches();
    pel::LayerColor::onExit();
}

bool QuiboHouseAdsBGX::onTouchBegan(pel::Touch* /*touch*/) { return true; }
