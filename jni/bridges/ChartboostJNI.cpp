// The Chartboost stand-in: static methods of our Java Chartboost class.
#include "BridgesJNI.h"

#include "BridgeCall.h"

namespace {
const char* const kChartboost = "org/pelmora/chartboost/Chartboost";
}  // namespace

extern "C" {

void CB_setAppIdJNI(const char* appId) {
    bridge::callVoid(kChartboost, "setAppId", "(Ljava/lang/String;)V", appId);
}

void CB_setAppSignatureJNI(const char* appSignature) {
    bridge::callVoid(kChartboost, "setAppSignature", "(Ljava/lang/String;)V", appSignature);
}

void CB_startSessionJNI(void) {
    bridge::callVoid(kChartboost, "startSession", "()V");
}

void CB_cacheInterstitialJNI(const char* location) {
    bridge::callVoid(kChartboost, "cacheInterstitial", "(Ljava/lang/String;)V", location);
}

void CB_showInterstitialJNI(const char* location) {
    bridge::callVoid(kChartboost, "showInterstitial", "(Ljava/lang/String;)V", location);
}

void CB_cacheMoreAppsJNI(void) {
    bridge::callVoid(kChartboost, "cacheMoreApps", "()V");
}

void CB_showMoreAppsJNI(void) {
    bridge::callVoid(kChartboost, "showMoreApps", "()V");
}

}  // extern "C"
