// The ad mediation service: per placement, the ad networks in the order they
// are tried; load requests to all of them; the networks that reported an
// interstitial ready; a show request shows the ready ad of the first network
// of the list. Banners walk their own list, falling back on failures and
// returning to an earlier network when it loads late.
//
// The networks, their ids, configuration names and the names the log lines
// use are one table, kNetworks in QuiboAdServiceX.cpp.
//
// Everything runs on the game thread; nothing is locked.
#pragma once

#include "pel/base/Containers.h"
#include "pel/base/RefPtr.h"

class QuiboAdServiceX {
public:
    // Created zero-filled on first use, never destroyed.
    static QuiboAdServiceX* sharedQuiboAdServiceX();

    // The interstitial placements the game asks for.
    static constexpr const char* kGameStart = "game_start";
    static constexpr const char* kGameMid = "game_mid";
    static constexpr const char* kGameEnd = "game_end";
    static constexpr const char* kGameIncentive = "game_incentive";

    // --- configuration ------------------------------------------------------
    // Built-in configuration: AdMob, Chartboost, RevMob for "game_start" and
    // "game_end"; AdMob for the banner. Turns the show-ads switch on.
    void QAS_Initialize();
    // Configuration from a placement dictionary ("at_launch", "at_mid",
    // "at_end" to arrays of NetworkAdObj). Keeps the ready lists and the switch.
    void QAS_Initialize(pel::Dictionary* placements);
    // QAS_Initialize with the dictionary when given, else the built-in one;
    // then QAS_InitBanner().
    void configureDictionary(pel::Dictionary* placements);
    void setShowAds(bool show) { showAds_ = show; }
    bool getShowAds() const { return showAds_; }

    // --- interstitials (all gated by the show-ads switch) -------------------
    void QAS_InitInterstitial(const char* placement) { QAS_InitAllInterstitial(placement); }
    void QAS_InitAllInterstitial(const char* placement);
    void QAS_ShowInterstitial(const char* placement) { QAS_ShowReadyInterstitial(placement); }
    void QAS_ShowReadyInterstitial(const char* placement);
    void QAS_InterstitialReady(int network, const char* placement);
    void QAS_InterstitialFailedToLoad(int network, const char* placement);

    // --- banners (gated, except QAS_HideBanner) ------------------------------
    void QAS_InitBanner();
    void QAS_ShowBanner();
    void QAS_HideBanner();
    void QAS_BannerLoaded(int network);
    void QAS_BannerFailedToLoad(int network);

    // --- other operations ---------------------------------------------------
    void QAS_RewardUser();
    void QAS_showNativeMessageBox(const char* title, const char* message);
    void QAS_signInStatus(int status);
    void QAS_checkApplicationInstalled(int installed);
    bool QAS_isApplicationInstalled(const char* packageName);
    bool QAS_checkNetworkAvailability();

    // --- helpers ------------------------------------------------------------
    static const char* getNetworkName(int network);
    // Configuration name ("ADMOB", ...) to network id; unknown names give -1.
    static int IntegerValueforString(const pel::String* name);
    static int IntegerValueforString(const char* name);
    // Sorts NetworkAdObj entries by ascending priority, in place, keeping the
    // order of equal priorities; returns the array.
    pel::Array* bubble_sort(pel::Array* entries);
    static bool isNetworkAvailable(int network, const pel::Array* networks);
    static int indexOfNetworkInList(int network, const pel::Array* networks);

    // --- per-network operations ---------------------------------------------
    // Those marked "does nothing" have no counterpart on this platform.
    void QAS_HA_ShowHouseAdInterstitial();
    void QAS_HA_HideHouseAdInterstitial();
    void QAS_HA_ShowHouseAdBanner();  // does nothing
    void QAS_FR_InitInterstitial();
    void QAS_FR_ShowInterstitial();
    void QAS_iAd_Init();  // does nothing
    void QAS_LB_InitBanner();
    void QAS_LB_HideBanner();
    void QAS_LB_InitInterstitial();  // does nothing
    void QAS_LB_ShowInterstitial();  // does nothing
    void QAS_LB_StartNotificationAds();
    void QAS_LB_StartAppWallAds();
    void QAS_IM_InitBanner();
    void QAS_IM_InitInterstitial();
    void QAS_IM_ShowInterstitial();  // does nothing
    void QAS_PH_InitInterstitial();
    void QAS_PH_ShowInterstitial();  // does nothing
    void QAS_HZ_InitInterstitial();
    void QAS_HZ_ShowInterstitial();
    void QAS_HZ_InitIncentiveAd();
    void QAS_HZ_ShowIncentiveAd();
    void QAS_CB_Init();
    void QAS_CB_InitInterstitial(const char* placement);
    void QAS_CB_ShowInterstitial(const char* placement);
    void QAS_CB_InitMoreApps();
    void QAS_CB_ShowMoreApps();
    void QAS_AC_Init();
    void QAS_AC_PlayVideoAd();  // does nothing
    void QAS_AL_showInterstitial();  // does nothing
    void QAS_AN_InitInterstitial();
    void QAS_AN_ShowInterstitial();
    void QAS_RM_InitInterstitial();
    void QAS_RM_ShowInterstitial();
    void QAS_RM_ShowAppOfTheDay();
    void QAS_MC_showStickeez();
    void QAS_MC_ShowInterstitial();
    void QAS_SA_InitInterstitial();
    void QAS_SA_ShowInterstitial();
    void QAS_AM_InitInterstitial();  // does nothing
    void QAS_AM_ShowInterstitial();
    void QAS_AM_InitBanner();
    void QAS_AM_HideBanner();
    void QAS_VG_Init();
    void QAS_VG_PlayVideoAd();
    void QAS_VG_PlayIncentiveVideoAd();
    void QAS_VG_Stop();  // does nothing
    void QAS_MG_StartInterstitial();  // does nothing
    void QAS_MG_StartBannerAds();  // does nothing
    void QAS_AP_StartAllAds();
    void QAS_AP_StartInterstitial();

    // --- read-only state, for diagnostics and tests --------------------------
    // The placement's list of network ids (pel::Integer), or null.
    pel::Array* getPriorityList(const char* placement) const;
    // Ids that reported an interstitial ready for the placement, or null.
    pel::Array* getReadyList(const char* placement) const;
    // The placement's cursor, or -1 when it has none.
    int getCursor(const char* placement) const;
    pel::Array* getBannerList() const { return bannerList_.get(); }
    // The list the last interstitial operation worked on (may be null).
    pel::Array* getCurrentList() const { return currentList_.get(); }
    unsigned int getBannerIndex() const { return bannerIndex_; }
    int getCurrentNetwork() const { return currentNetwork_; }
    // The network at the banner index, or -1 past the end.
    int getBannerNetwork() const;

private:
    QuiboAdServiceX() = default;
    QuiboAdServiceX(const QuiboAdServiceX&) = delete;
    QuiboAdServiceX& operator=(const QuiboAdServiceX&) = delete;

    bool isSuperCrossPromoMode() const;
    bool isBannerNetworkPresent() const;
    void setCursor(const char* placement, int value);
    pel::Array* idsFromEntries(const pel::Array* entries);

    bool showAds_ = false;
    pel::RefPtr<pel::Array> bannerList_;
    pel::RefPtr<pel::Array> currentList_;  // one of the priority lists
    pel::RefPtr<pel::Dictionary> priorityLists_;
    pel::RefPtr<pel::Dictionary> cursors_;
    pel::RefPtr<pel::Dictionary> readyLists_;
    unsigned int bannerIndex_ = 0;
    int currentNetwork_ = 0;
};
