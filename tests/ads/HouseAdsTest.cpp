// House ads on the headless director: the banner follows the running scene,
// the interstitial slides in over a background that blocks the scene's
// buttons, and its close button or a touch on the ad removes both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GateSupport.h"
#include "JavaCalls.h"
#include "LinkOut.h"
#include "QuiboAdServiceX.h"
#include "QuiboHouseAdsX.h"
#include "pel/base/Log.h"
#include "pel/input/TouchDispatcher.h"
#include "pel/scene/Director.h"
#include "pel/scene/Scene.h"
#include "pel/scene/Transition.h"
#include "pel/testing/Harness.h"
#include "pel/ui/Menu.h"
#include "pel/ui/MenuItem.h"

namespace {

using pel::testkit::Harness;

// A scene with one button in its lower-left corner that counts its presses.
struct ButtonScene {
    pel::Scene* scene = nullptr;
    pel::MenuItem* button = nullptr;
    int presses = 0;

    ButtonScene() {
        scene = pel::Scene::create();
        auto* normal = pel::LayerColor::create(pel::Color4B(255, 0, 0, 255), 60, 60);
        button = pel::MenuItemSprite::create(normal, nullptr, nullptr, [this](pel::Ref*) { ++presses; });
        button->setPosition(40, 40);
        scene->addChild(pel::Menu::create({button}));
    }
};

class HouseAds : public ::testing::Test {
protected:
    void SetUp() override {
        pel::logcapture::setEcho(false);
        h.director()->runWithScene(first.scene);
        h.step();
    }
    void TearDown() override {
        ads()->QHA_hideHouseInterstitialAd();
        ads()->QHA_hideHouseBannerAd();
    }

    static QuiboHouseAdsX* ads() { return QuiboHouseAdsX::sharedQuiboHouseAdsX(); }
    static pel::MenuItem* onlyItem(pel::Menu* menu) {
        return menu && !menu->getChildren().empty() ? dynamic_cast<pel::MenuItem*>(menu->getChildren()[0].get())
                                                    : nullptr;
    }
    pel::MenuItem* closeButton() {
        pel::MenuItem* ad = onlyItem(ads()->getInterstitialMenu());
        for (auto& child : ad->getChildren())
            if (auto* menu = dynamic_cast<pel::Menu*>(child.get())) return onlyItem(menu);
        return nullptr;
    }
    size_t storeOpens() const { return java.count("openURL"); }
    // Shows the interstitial and lets its slide finish.
    void showInterstitial() {
        ads()->QHA_showHouseInterstitialAd();
        h.stepSeconds(1.2f);
        ASSERT_NE(ads()->getInterstitialMenu(), nullptr);
        ASSERT_GT(onlyItem(ads()->getInterstitialMenu())->getContentSize().width, 0)
            << "house-ads pictures missing: generate the assets (tools/make-assets) and set PEL_ASSET_ROOT";
    }

    Harness h{pel::Size(768, 1024)};
    ButtonScene first;
    testsupport::JavaCalls java;
};

TEST_F(HouseAds, BannerSitsAtTheTopCentreAndFollowsSceneChanges) {
    ads()->QHA_showHouseBannerAd();
    EXPECT_EQ(h.director()->getNotificationNode(), ads());
    h.step();
    pel::Menu* banner = ads()->getBannerMenu();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getParent(), first.scene);
    pel::MenuItem* item = onlyItem(banner);
    ASSERT_NE(item, nullptr);
    ASSERT_GT(item->getContentSize().height, 0) << "house-ads pictures missing";
    const pel::Vec2 topCentre(384, 1024 - 0.5f * item->getContentSize().height);
    EXPECT_EQ(Harness::worldOf(item), topCentre);

    // A plain replace and a fade: the banner lands on each new scene.
    ButtonScene second;
    h.director()->replaceScene(second.scene);
    h.step(2);
    EXPECT_EQ(banner->getParent(), second.scene);
    EXPECT_EQ(Harness::worldOf(item), topCentre);

    ButtonScene third;
    h.director()->replaceScene(pel::TransitionFade::create(0.5f, third.scene));
    h.stepSeconds(0.6f);
    h.step(2);
    EXPECT_EQ(h.scene(), third.scene);
    EXPECT_EQ(banner->getParent(), third.scene);
    EXPECT_EQ(Harness::worldOf(item), topCentre);
}

TEST_F(HouseAds, ShowingTheBannerAgainKeepsTheOneUp) {
    ads()->QHA_showHouseBannerAd();
    pel::Menu* banner = ads()->getBannerMenu();
    ads()->QHA_showHouseBannerAd();
    h.step();
    EXPECT_EQ(ads()->getBannerMenu(), banner);
    EXPECT_EQ(banner->getChildrenCount(), 1u);
}

TEST_F(HouseAds, TouchingTheBannerOpensTheStoreAndKeepsIt) {
    ads()->QHA_showHouseBannerAd();
    h.step();
    h.tap(Harness::worldOf(onlyItem(ads()->getBannerMenu())));
    ASSERT_NE(LinkOut::current(), nullptr) << "the store opens behind the parental gate";
    EXPECT_EQ(storeOpens(), 0u);
    testsupport::answerGate(h, LinkOut::current(), true);
    EXPECT_EQ(storeOpens(), 1u);
    EXPECT_NE(ads()->getBannerMenu(), nullptr);
}

TEST_F(HouseAds, HidingTheBannerTakesItOffAndStopsTheFollowing) {
    ads()->QHA_hideHouseBannerAd();  // nothing shown: nothing happens
    ads()->QHA_showHouseBannerAd();
    h.step();
    pel::RefPtr<pel::Menu> banner = ads()->getBannerMenu();
    ads()->QHA_hideHouseBannerAd();
    EXPECT_EQ(ads()->getBannerMenu(), nullptr);
    EXPECT_EQ(banner->getParent(), nullptr);
    EXPECT_EQ(h.director()->getNotificationNode(), nullptr);
    h.step();
    EXPECT_EQ(banner->getParent(), nullptr);
}

TEST_F(HouseAds, InterstitialSlidesDownWithAnOvershoot) {
    ads()->QHA_showHouseInterstitialAd();
    pel::Menu* menu = ads()->getInterstitialMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPosition(), pel::Vec2(0, 1024));
    EXPECT_EQ(menu->getParent(), first.scene);
    EXPECT_EQ(menu->getZOrder(), 1);
    QuiboHouseAdsBGX* bg = ads()->getInterstitialBackground();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getParent(), first.scene);
    EXPECT_EQ(bg->getContentSize(), pel::Size(768, 1024));
    EXPECT_EQ(bg->getOpacity(), 140);
    EXPECT_EQ(bg->getColor(), pel::Color3B(0, 0, 0));

    float lowest = menu->getPositionY();
    for (int i = 0; i < 70; ++i) {
        h.step();
        lowest = std::min(lowest, menu->getPositionY());
    }
    EXPECT_LT(lowest, 0.f);
    EXPECT_EQ(menu->getPosition(), pel::Vec2(0, 0));
    pel::MenuItem* ad = onlyItem(menu);
    EXPECT_EQ(Harness::worldOf(ad), pel::Vec2(384, 512));
    EXPECT_FLOAT_EQ(ad->getScaleY(), 0.8f);
}

TEST_F(HouseAds, BackgroundBlocksTheSceneAndCloseRemovesBoth) {
    showInterstitial();
    ASSERT_FALSE(onlyItem(ads()->getInterstitialMenu())->containsWorldPoint(Harness::worldOf(first.button)));
    h.tap(Harness::worldOf(first.button));
    EXPECT_EQ(first.presses, 0);

    pel::RefPtr<QuiboHouseAdsBGX> bg = ads()->getInterstitialBackground();
    h.tap(Harness::worldOf(closeButton()));
    EXPECT_EQ(ads()->getInterstitialMenu(), nullptr);
    EXPECT_EQ(ads()->getInterstitialBackground(), nullptr);
    EXPECT_EQ(bg->getParent(), nullptr);
    EXPECT_FALSE(h.director()->getTouchDispatcher()->hasDelegate(bg.get()));
    EXPECT_EQ(storeOpens(), 0u);

    h.step();
    h.tap(Harness::worldOf(first.button));
    EXPECT_EQ(first.presses, 1);
}

TEST_F(HouseAds, TouchingTheInterstitialOpensTheStoreAndRemovesIt) {
    showInterstitial();
    pel::MenuItem* ad = onlyItem(ads()->getInterstitialMenu());
    h.tap(ad->convertToWorldSpace(pel::Vec2(100, 100)));
    EXPECT_EQ(ads()->getInterstitialMenu(), nullptr);
    EXPECT_EQ(ads()->getInterstitialBackground(), nullptr);
    ASSERT_NE(LinkOut::current(), nullptr) << "the store opens behind the parental gate";
    EXPECT_EQ(storeOpens(), 0u);
    testsupport::answerGate(h, LinkOut::current(), true);
    EXPECT_EQ(storeOpens(), 1u);
}

TEST_F(HouseAds, ShowingTwiceKeepsOneAndHidingNothingIsHarmless) {
    ads()->QHA_hideHouseInterstitialAd();
    showInterstitial();
    pel::Menu* menu = ads()->getInterstitialMenu();
    ads()->QHA_showHouseInterstitialAd();
    EXPECT_EQ(ads()->getInterstitialMenu(), menu);
    size_t backgrounds = 0;
    for (auto& child : first.scene->getChildren()) backgrounds += dynamic_cast<QuiboHouseAdsBGX*>(child.get()) != nullptr;
    EXPECT_EQ(backgrounds, 1u);
}

TEST_F(HouseAds, ReplacedSceneLeavesNoTouchBlockBehind) {
    showInterstitial();
    ButtonScene second;
    h.director()->replaceScene(second.scene);
    h.step(2);
    h.tap(Harness::worldOf(second.button));
    EXPECT_EQ(second.presses, 1);
}

TEST_F(HouseAds, AdServiceReachesTheInterstitial) {
    QuiboAdServiceX::sharedQuiboAdServiceX()->QAS_HA_ShowHouseAdInterstitial();
    EXPECT_NE(ads()->getInterstitialMenu(), nullptr);
    QuiboAdServiceX::sharedQuiboAdServiceX()->QAS_HA_HideHouseAdInterstitial();
    EXPECT_EQ(ads()->getInterstitialMenu(), nullptr);
}

}  // namespace
