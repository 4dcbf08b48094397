// House ads: the maker's own banner at the top of the screen, which follows
// the running scene across scene changes, and a full-screen interstitial that
// slides down over a darkened, touch-blocking background. Touching either
// opens the maker's publisher page in the store, behind the parental gate
// (the interstitial goes at once; the gate stays over the scene).
#pragma once

#include "QuiboHouseAdsBGX.h"
#include "pel/base/RefPtr.h"
#include "pel/scene/Node.h"
#include "pel/ui/Menu.h"

class QuiboHouseAdsX : public pel::Node {
public:
    // Created on first use, never destroyed.
    static QuiboHouseAdsX* sharedQuiboHouseAdsX();

    void QHA_showHouseBannerAd();
    void QHA_hideHouseBannerAd();
    void QHA_showHouseInterstitialAd();
    void QHA_hideHouseInterstitialAd();

    // Touch targets.
    void QHA_BannerClicked(pel::Ref* sender);
    void QHA_InterstitialClicked(pel::Ref* sender);
    void QHA_CrossClicked(pel::Ref* sender);
    void QHA_GotoStore();

    // As the director's notification node this runs after every frame's
    // scene: it carries the banner onto the running scene and draws nothing.
    void visit(pel::Renderer& renderer, const pel::AffineTransform& parentToWorld) override;

    // What is up now, for diagnostics and tests (null when none).
    pel::Menu* getBannerMenu() const { return bannerMenu_.get(); }
    pel::Menu* getInterstitialMenu() const { return interstitialMenu_.get(); }
    QuiboHouseAdsBGX* getInterstitialBackground() const { return background_.get(); }

    static const char* const kBannerPicture;
    static const char* const kInterstitialPicture;
    static const char* const kClosePicture;
    static const char* const kStoreBadgePicture;

private:
    QuiboHouseAdsX() = default;

    pel::RefPtr<pel::Menu> bannerMenu_;
    pel::RefPtr<pel::Menu> interstitialMenu_;
    pel::RefPtr<QuiboHouseAdsBGX> background_;
};
