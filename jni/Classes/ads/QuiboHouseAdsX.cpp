#include "QuiboHouseAdsX.h"

#include <string>

#include "LinkOut.h"
#include "BuildSettings.h"
#include "pel/actions/ActionEase.h"
#include "pel/actions/ActionInterval.h"
#include "pel/base/Log.h"
#include "pel/scene/Director.h"
#include "pel/scene/Sprite.h"
#include "pel/ui/MenuItem.h"

const char* const QuiboHouseAdsX::kBannerPicture = "QuiboHouseAds/Quibo_House_Banner_Portrait.png";
const char* const QuiboHouseAdsX::kInterstitialPicture = "QuiboHouseAds/Quibo_House_Interstitial_Portrait.png";
const char* const QuiboHouseAdsX::kClosePicture = "QuiboHouseAds/Quibo_House_interstitial_close.png";
const char* const QuiboHouseAdsX::kStoreBadgePicture = "QuiboHouseAds/Googleplay.png";

QuiboHouseAdsX* QuiboHouseAdsX::sharedQuiboHouseAdsX() {
    static QuiboHouseAdsX* shared = [] {
        auto* ads = new QuiboHouseAdsX();
        ads->init();
        return ads;
    }();
    return shared;
}

// ---------------------------------------------------------------------------
// Banner

void QuiboHouseAdsX::QHA_showHouseBannerAd() {
    pel::Director* director = pel::Director::getInstance();
    const pel::Size win = director->getWinSize();
    pel::MenuItemImage* item = pel::MenuItemImage::create(kBannerPicture, kBannerPicture, this,
                                                          menu_selector(QuiboHouseAdsX::QHA_BannerClicked));
    item->setPosition(0.5f * win.width, win.height - 0.5f * item->getContentSize().height);
    // A banner already up stays; the new item is dropped.
    if (!bannerMenu_) bannerMenu_ = pel::Menu::create({item});
    bannerMenu_->setPosition(0, 0);
    director->setNotificationNode(this);
}

void QuiboHouseAdsX::QHA_hideHouseBannerAd() {
    pel::Director::getInstance()->setNotificationNode(nullptr);
    if (!bannerMenu_) return;
    if (bannerMenu_->getParent()) bannerMenu_->removeFromParent();
    bannerMenu_ = nullptr;
}

void QuiboHouseAdsX::visit(pel::Renderer& renderer, const pel::AffineTransform& /*parentToWorld*/) {
    if (renderer.preparing() || !bannerMenu_ || bannerMenu_->getParent()) return;
    if (pel::Node* scene = pel::Director::getInstance()->getRunningScene()) scene->addChild(bannerMenu_);
}

// ---------------------------------------------------------------------------
// Interstitial

void QuiboHouseAdsX::QHA_showHouseInterstitialAd() {
    if (background_ || interstitialMenu_) return;
    pel::Director* director = pel::Director::getInstance();
    pel::Node* scene = director->getRunningScene();
    if (!scene) {
        pel::log("QuiboHouseAdsX: no running scene for the interstitial");
        return;
    }
    const pel::Size win = director->getWinSize();

    background_ = QuiboHouseAdsBGX::create();
    background_->setContentSize(win);
    background_->setColor(pel::Color3B(0, 0, 0));
    background_->setOpacity(140);
    scene->addChild(background_);

    pel::MenuItemImage* item = pel::MenuItemImage::create(kInterstitialPicture, kInterstitialPicture, this,
                                                          menu_selector(QuiboHouseAdsX::QHA_InterstitialClicked));
    item->setPosition(0.5f * win.width, 0.5f * win.height);
    item->setScaleX(1.0f);
    item->setScaleY(0.8f);
    const pel::Size itemSize = item->getContentSize();

    pel::MenuItemImage* close = pel::MenuItemImage::create(kClosePicture, kClosePicture, this,
                                                           menu_selector(QuiboHouseAdsX::QHA_CrossClicked));
    const pel::Size closeSize = close->getContentSize();
    close->setPosition(itemSize.width - 0.6f * closeSize.width, itemSize.height - 0.6f * closeSize.height);
    pel::Menu* closeMenu = pel::Menu::create({close});
    closeMenu->setPosition(0, 0);
    item->addChild(closeMenu);

    pel::Sprite* badge = pel::Sprite::create(kStoreBadgePicture);
    badge->setPosition(1.85f * badge->getContentSize().width, 0.32f * itemSize.height);
    item->addChild(badge);

    interstitialMenu_ = pel::Menu::create({item});
    interstitialMenu_->setPosition(0, win.height);
    scene->addChild(interstitialMenu_, 1);
    interstitialMenu_->runAction(pel::EaseBackOut::create(pel::MoveTo::create(1.0f, pel::Vec2(0, 0))));
}

void QuiboHouseAdsX::QHA_hideHouseInterstitialAd() {
    if (background_) {
        background_->unregisterFromTouches();
        background_->removeFromParentAndCleanup(true);
        background_ = nullptr;
    }
    if (interstitialMenu_) {
        interstitialMenu_->removeFromParentAndCleanup(true);
        interstitialMenu_ = nullptr;
    }
}

// ---------------------------------------------------------------------------
// Touches

void QuiboHouseAdsX::QHA_BannerClicked(pel::Ref* /*sender*/) { QHA_GotoStore(); }

void QuiboHouseAdsX::QHA_InterstitialClicked(pel::Ref* /*sender*/) {
    QHA_GotoStore();
    QHA_hideHouseInterstitialAd();
}

void QuiboHouseAdsX::QHA_CrossClicked(pel::Ref* /*sender*/) { QHA_hideHouseInterstitialAd(); }

void QuiboHouseAdsX::QHA_GotoStore() {
    // The store's search for the maker's publisher page.
    const std::string url =
        std::string(BuildSettings::Game::storePublisherSearchPrefix()) + BuildSettings::Game::makerPublisherName();
    LinkOut::ask(LinkOut::address(url));
}
