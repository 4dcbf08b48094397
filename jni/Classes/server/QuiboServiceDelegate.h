// What the configuration-server client calls back with (the game manager
// implements it).
#pragma once

#include "pel/base/Containers.h"

class QuiboServiceDelegate {
public:
    virtual ~QuiboServiceDelegate() = default;
    // The promoted games (an array of CrossPromo records) and whether super
    // cross-promotion mode is on.
    virtual void onCrossPromoResponse(pel::Array* games, bool superCrossPromo) = 0;
    // The placement dictionary (configuration tag -> array of NetworkAdObj).
    virtual void onAdMediationResponse(pel::Dictionary* placements) = 0;
};
