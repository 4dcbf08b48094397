#include "GameHooks.h"

#include "AutoplayDriver.h"
#include "BridgesJNI.h"
#include "LayoutReport.h"
#include "ScenePictures.h"
#include "ServerEntry.h"
#include "pel/base/Log.h"
#include "pel/scene/Director.h"

#if __has_include("QuiboHouseAdsX.h")
#include "QuiboHouseAdsX.h"
#define PEL_HOST_HAS_HOUSE_ADS 1
#endif

namespace pel::host {

namespace {
// The menu waits for its pictures: its background decodes on one worker
// while the title and the buttons decode on another.
constexpr int kFirstSceneWorkers = 2;
}  // namespace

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
    hooks.layoutLine = [](const Host::LayoutMoment& m) {
        Scene* scene = Director::getInstance()->getRunningScene();
        if (!m.adScreen) return layout::toJson(layout::describe(scene, m.size, m.frame));
        // The ad's own activity is all a player sees and touches.
        layout::Report r;
        r.frame = m.frame;
        r.size = m.size;
        r.scene = layout::sceneName(scene) + "/ad";
        layout::collect(m.adScreen, r);
        if (m.adCloseShown) layout::addTarget(r, "close", m.adCloseArea);
        return layout::toJson(r);
    };
    hooks.decodeFirstScene = [](Size frame) {
        ScenePictures::preloadMenu(frame, TextureCache::Order::LargestFirst, kFirstSceneWorkers);
    };
    hooks.useConfigServer = [](const std::string& url) { ServerEntry::useDevelopmentServer(url); };
    return hooks;
}

}  // namespace pel::host
