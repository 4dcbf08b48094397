#include "GameHooks.h"

#include "AutoplayDriver.h"
#include "BridgesJNI.h"
#include "ServerEntry.h"
#include "pel/base/Log.h"

#if __has_include("QuiboHouseAdsX.h")
#include "QuiboHouseAdsX.h"
#define PEL_HOST_HAS_HOUSE_ADS 1
#endif

namespace pel::host {

Host::Hooks gameHooks() {
    Host::Hooks hooks;
    // Java's queued callbacks (ad answers, message boxes, photo requests) run
    // here, on the game thread, once per frame. Without a VM this does nothing.
    hooks.onFrame = [] { onFrameJNI(); };
#ifdef PEL_HOST_HAS_HOUSE_ADS
    hooks.showHouseAds = [](bool banner, bool interstitial) {
        if (banner) QuiboHouseAdsX::sharedQuiboHouseAdsX()->QHA_showHouseBannerAd();
        if (interstitial) QuiboHouseAdsX::sharedQuiboHouseAdsX()->QHA_showHouseInterstitialAd();
    };
#endif
    hooks.autoplay = makeAutoplayDriver;
    hooks.useConfigServer = [](const std::string& url) { ServerEntry::useDevelopmentServer(url); };
    return hooks;
}

}  // namespace pel::host
