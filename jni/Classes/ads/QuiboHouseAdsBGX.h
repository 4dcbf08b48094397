// The darkened background under a house-ads interstitial: a colour layer that
// claims and swallows every touch reaching it, so the scene below gets none.
// Menus registered after it at the same priority (the interstitial's own) are
// asked first and keep working.
#pragma once

#include "pel/scene/Scene.h"

class QuiboHouseAdsBGX : public pel::LayerColor {
public:
    // Initialised and already registered with the touch dispatcher
    // (targeted, menu priority, swallowing); autoreleased.
    static QuiboHouseAdsBGX* create();
    bool init() override;
    ~QuiboHouseAdsBGX() override;

    // Takes the layer out of the touch dispatcher (idempotent).
    void unregisterFromTouches();
    bool isRegisteredForTouches() const { return registered_; }

    void onExit() override;

    bool onTouchBegan(pel::Touch* touch) override;
    void onTouchMoved(pel::Touch*) override {}
    void onTouchEnded(pel::Touch*) override {}
    void onTouchCancelled(pel::Touch*) override {}

private:
    bool registered_ = false;
};
