#include "FlurryX.h"

#include "BridgesJNI.h"

void FlurryX::startSession(const char* apiKey) { startSessionJNI(apiKey); }

void FlurryX::logEvent(const char* eventName) { logEventJNI(eventName); }

void FlurryX::initializeAds() { initializeAdsJNI(); }

void FlurryX::fetchAdsForSpace(const char* space) { fetchAdsForSpaceJNI(space); }

void FlurryX::displayAdsForSpace(const char* space) { displayAdsForSpaceJNI(space); }

void FlurryX::removeAdsForSapce(const char* space) { removeAdsForSapceJNI(space); }
