#include "ServerEntry.h"

#include "BuildSettings.h"
#include "CrossPromoX.h"
#include "GameManager.h"
#include "HouseIconsBannerLayer.h"
#include "LoadingScene.h"
#include "MainMenuScene.h"
#include "QuiboGRPServer.h"
#include "pel/actions/ActionInstant.h"
#include "pel/actions/ActionInterval.h"
#include "pel/base/Log.h"

namespace ServerEntry {

namespace {
bool g_developmentServer = false;
constexpr int kBannerZ = 50;
constexpr int kBannerRetries = 20;  // one a second
constexpr int kBannerRetryTag = 0x5e7;
}  // namespace

bool enabled() { return g_developmentServer || BuildSettings::Game::configServerEnabled(); }

void resetForTesting() { g_developmentServer = false; }

void useDevelopmentServer(const std::string& url) {
    QuiboGRPServer* server = QuiboGRPServer::instance();
    server->setDevelopmentUrl(url);
    server->setDevMode(true);
    g_developmentServer = true;
    pel::log("SDK::development server %s", url.c_str());
}

pel::Scene* firstScene() {
    if (!enabled()) return MainMenuScene::scene();
    GameManager::sharedGameManager()->serverKickOffPending = true;
    pel::Scene* scene = pel::Scene::create();
    scene->addChild(CrossPromoX::sharedCrossPromoX()->CPX_showLoadingScene(MainMenuScene::create()));
    return scene;
}

namespace {

void placeBanner(pel::Layer* scene, int retriesLeft);

// The server's list, or some of its icons, are not here yet: look again in a
// second, and replace the banner once they are.
void retryLater(pel::Layer* scene, HouseIconsBannerLayer* banner, int retriesLeft) {
    pel::WeakPtr<pel::Layer> weakScene = scene;
    pel::WeakPtr<HouseIconsBannerLayer> weakBanner = banner;
    auto* retry = pel::Sequence::create(pel::DelayTime::create(1.0f), pel::CallFunc::create([=] {
        pel::Layer* s = weakScene.get();
        if (!s) return;
        if (!CrossPromoX::sharedCrossPromoX()->getGameItemsFromServer()) {
            if (retriesLeft > 1) retryLater(s, weakBanner.get(), retriesLeft - 1);
            return;
        }
        if (HouseIconsBannerLayer* old = weakBanner.get()) old->removeFromParent();
        placeBanner(s, 0);
    }));
    retry->setTag(kBannerRetryTag);
    scene->runAction(retry);
}

void placeBanner(pel::Layer* scene, int retriesLeft) {
    CrossPromoX* manager = CrossPromoX::sharedCrossPromoX();
    const bool fromServer = manager->getGameItemsFromServer() != nullptr;
    HouseIconsBannerLayer* banner = manager->CPX_showHouseIconsBannerFromServer();
    if (!banner) return;
    if (banner->getGames()->count() > 0) scene->addChild(banner, kBannerZ);
    if (!fromServer && retriesLeft > 0) retryLater(scene, banner, retriesLeft);
}

}  // namespace

void addIconsBanner(pel::Layer* scene) {
    if (!enabled() || !scene) return;
    placeBanner(scene, kBannerRetries);
}

}  // namespace ServerEntry
