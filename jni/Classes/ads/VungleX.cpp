#include "VungleX.h"

#include "BridgesJNI.h"

void VungleX::initialize(const char* appId) { initializeJNI(appId); }

void VungleX::stop() { stopJNI(); }

void VungleX::playVideoAd() { playVideoAdJNI(); }

void VungleX::playIncentivizedVungleAd() { playIncentivizedVungleAdJNI(); }
