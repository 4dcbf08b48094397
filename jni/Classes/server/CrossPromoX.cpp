#include "CrossPromoX.h"

#include <string>

#include "BuildSettings.h"
#include "CrossPromo.h"
#include "GameManager.h"
#include "HouseIconsBannerLayer.h"
#include "LoadingScene.h"
#include "FreeGamePromoScene.h"
#include "PlayGameScene.h"
#include "QuiboAdServiceX.h"
#include "LinkOut.h"
#include "pel/actions/ActionInterval.h"
#include "pel/media/Texture.h"
#include "pel/scene/Director.h"
#include "pel/services/FileUtils.h"

namespace {

constexpr float kBannerSlideSeconds = 0.3f;

// True when the picture at `path` loads as itself (not as a stand-in drawn
// for a missing or broken file).
bool pictureLoads(const pel::String* path) {
    const char* p = CrossPromo::text(path);
    if (!*p) return false;
    pel::Texture* texture = pel::TextureCache::getInstance()->addImage(p);
    return texture && texture->getPath().rfind("placeholder:", 0) != 0;
}

}  // namespace

CrossPromoX* CrossPromoX::sharedCrossPromoX() {
    static CrossPromoX* shared = [] {
        auto* manager = new CrossPromoX();
        manager->init();
        return manager;
    }();
    return shared;
}

bool CrossPromoX::init() {
    if (!pel::Layer::init()) return false;
    iconsBanner_ = nullptr;
    serverGames_ = nullptr;
    waitingLoading_ = nullptr;
    signedInResponse_ = false;
    return true;
}

void CrossPromoX::resetForTesting() {
    CrossPromoX* self = sharedCrossPromoX();
    self->iconsBanner_ = nullptr;
    self->serverGames_ = nullptr;
    self->waitingLoading_ = nullptr;
    self->signedInResponse_ = false;
}

LoadingScene* CrossPromoX::CPX_showLoadingScene(BaseScene* next) {
    LoadingScene* scene = LoadingScene::create(next);
    waitingLoading_ = scene;
    return scene;
}

void CrossPromoX::CPX_releaseLoading() { waitingLoading_ = nullptr; }

FreeGamePromoScene* CrossPromoX::CPX_showFreeGamePromoScene(BaseScene* next) {
    return FreeGamePromoScene::create(next);
}

PlayGameScene* CrossPromoX::CPX_showPlayGameScene(BaseScene* next) {
    return PlayGameScene::create(next, getGameItemsFromLocal());
}

PlayGameScene* CrossPromoX::CPX_showPlayGameSceneFromServer(BaseScene* next) {
    if (pel::Array* games = getGameItemsFromServer()) return PlayGameScene::create(next, games);
    return CPX_showPlayGameScene(next);
}

HouseIconsBannerLayer* CrossPromoX::CPX_showHouseIconsBanner() {
    return slideIn(HouseIconsBannerLayer::create(getGameItemsFromLocal()));
}

HouseIconsBannerLayer* CrossPromoX::CPX_showHouseIconsBannerFromServer() {
    if (pel::Array* games = getGameItemsFromServer()) return slideIn(HouseIconsBannerLayer::create(games));
    return CPX_showHouseIconsBanner();
}

HouseIconsBannerLayer* CrossPromoX::slideIn(HouseIconsBannerLayer* banner) {
    if (!banner) return nullptr;
    iconsBanner_ = banner;
    const float winH = pel::Director::getInstance()->getWinSize().height;
    const float h = banner->getContentSize().height;
    if (GameManager::sharedGameManager()->iconsBannerPosition == 1) {
        banner->setPosition(0, winH);
        banner->runAction(pel::MoveBy::create(kBannerSlideSeconds, pel::Vec2(0, -h)));
    } else {
        banner->setPosition(0, -h);
        banner->runAction(pel::MoveBy::create(kBannerSlideSeconds, pel::Vec2(0, h)));
    }
    return banner;
}

void CrossPromoX::CPX_onSignedInResponse() { sharedCrossPromoX()->signedInResponse_ = true; }

void CrossPromoX::CPX_hideHouseIconsBanner() {
    pel::Node* banner = sharedCrossPromoX()->iconsBanner_.get();
    if (GameManager::sharedGameManager()->isGameplayScene && banner) banner->setVisible(false);
}

void CrossPromoX::CPX_setGamesItemsOnResponse(pel::Array* games) {
    CrossPromoX* manager = sharedCrossPromoX();
    manager->serverGames_ = games;
    if (manager->waitingLoading_) manager->waitingLoading_->moveToNextScene();
}

pel::Array* CrossPromoX::getGameItemsFromServer() const {
    if (!serverGames_) return nullptr;
    // An icon still on its way is only logged: no "file not found" box.
    pel::FileUtils* fu = pel::FileUtils::getInstance();
    const bool popup = fu->isPopupNotify();
    fu->setPopupNotify(false);
    bool all = true;
    for (const auto& item : *serverGames_) {
        auto* game = dynamic_cast<CrossPromo*>(item.get());
        if (!game || !pictureLoads(game->getLocalImagePath())) {
            all = false;
            break;
        }
    }
    fu->setPopupNotify(popup);
    return all ? serverGames_.get() : nullptr;
}

pel::Array* CrossPromoX::getGameItemsFromLocal() {
    namespace S = BuildSettings::CrossPromo;
    pel::Array* games = pel::Array::createWithCapacity(S::kBuiltInGameCount);
    for (int i = 0; i < S::kBuiltInGameCount; ++i) {
        const S::BuiltInGame& row = S::builtInGame(i);
        const std::string icon = std::string("CrossPromoX/") + row.iconFile;
        const std::string market = std::string(S::storeDetailsPrefix()) + row.packageName;
        games->addObject(CrossPromo::create(i + 1, row.title, icon.c_str(), icon.c_str(), market.c_str(), "",
                                            row.packageName));
    }
    return games;
}

pel::Array* CrossPromoX::gamesToShow() const {
    pel::Array* server = getGameItemsFromServer();
    return server ? server : getGameItemsFromLocal();
}

pel::MenuItemImage* CrossPromoX::iconItem(pel::Array* games, size_t index, pel::Ref* target,
                                         pel::SEL_MenuHandler selector) {
    auto* game = games ? games->at<CrossPromo>(index) : nullptr;
    if (!game ||
        QuiboAdServiceX::sharedQuiboAdServiceX()->QAS_isApplicationInstalled(CrossPromo::text(game->getPackageName())))
        return nullptr;
    const char* icon = CrossPromo::text(game->getLocalImagePath());
    pel::MenuItemImage* item = pel::MenuItemImage::create(icon, icon, target, selector);
    if (!item) return nullptr;
    item->setAnchorPoint(pel::Vec2(0, 0));
    item->setTag(static_cast<int>(index));
    return item;
}

void CrossPromoX::openStorePage(pel::Array* games, pel::Ref* touchedItem, const char* action) {
    auto* item = dynamic_cast<pel::Node*>(touchedItem);
    auto* game = item && games && item->getTag() >= 0 ? games->at<CrossPromo>(static_cast<size_t>(item->getTag()))
                                                      : nullptr;
    if (!game) return;
    const std::string market = CrossPromo::text(game->getMarketUrl());
    if (market.empty()) return;
    LinkOut::ask(LinkOut::address(market, {"CrossPromoX", action, CrossPromo::text(game->getPackageName())}));
}

const char* CrossPromoX::scenePicture(const char* makerPortrait, const char* makerLandscape,
                                      const char* siblingPortrait, const char* siblingLandscape) {
    GameManager* gm = GameManager::sharedGameManager();
    const bool landscape = gm->promoOrientation == 2;
    if (gm->promoPublisher == 1) return landscape ? makerLandscape : makerPortrait;
    return landscape ? siblingLandscape : siblingPortrait;
}
