// The C-linkage bridge layer: one function per Java static method the game
// calls. Each looks the method up through pel::jni, turns its text arguments
// into Java strings, calls, and deletes its local references. Without a VM, or
// when the class or method is missing, void functions do nothing, boolean ones
// answer false, integer ones 0 and text ones " ".
//
// The calls that take the user out of the app (opening an address, the
// store's rating page, sharing, the newsletter, a Facebook post) are not
// here: they are in LeavingJNI.h, for the link-out gate alone.
#pragma once

#ifdef __cplusplus
extern "C" {
#else
#include <stdbool.h>
#endif

// --- com/rezarider/AdNetworks/AdsHandler: analytics, gallery, notifications
void GA_initServicesJNI(const char* trackingId);
void GA_sendScreenMeasurementJNI(const char* screenName);
void GA_sendEventJNI(const char* category, const char* action, const char* label);
void saveScreenshotToGalleryJNI(const char* name);
void QN_setupLocalNotificationsJNI(const char* title, const char* message, int value);
// "NetworkIsPresent" ()I; 0 when it cannot be reached.
int NetworkIsPresentJNI(void);
// "isApplicationInstalled" (Ljava/lang/String;)Z
bool isApplicationInstalledJNI(const char* packageName);

// --- com/rezarider/AdNetworks/AdsHandler: ad networks
void ac_initializeJNI(const char* appId);
void ac_playVideoAdJNI(const char* zoneId);
void AM_initInterstialJNI(const char* adUnitId);
void AM_presentInterstialJNI(void);
void AM_initBannerJNI(const char* adUnitId);
void AM_hideBannerJNI(void);
void startAirpushSmartAdsJNI(void);
void startAirpushAllAdsJNI(void);
void AN_initInterstialJNI(void);
void AN_presentInterstialJNI(void);
void startSessionJNI(const char* apiKey);
void logEventJNI(const char* eventName);
void initializeAdsJNI(void);
void fetchAdsForSpaceJNI(const char* space);
void displayAdsForSpaceJNI(const char* space);
void removeAdsForSapceJNI(const char* space);
void HZ_InitInterstitialJNI(const char* tag, int interstitialId);
void HZ_ShowInterstitialJNI(const char* tag);
void HZ_InitIncentiveAdJNI(void);
void HZ_ShowIncentiveAdJNI(void);
// The slot id is widened to a signed 64-bit Java long.
void IM_initInterstitialJNI(const char* appId, long slotId);
void IM_showInterstitialJNI(void);
void IM_refreshInterstitialJNI(void);
void IM_initBanenrJNI(const char* appId, long slotId);
void startAdsJNI(const char* sectionId);
void startNotificationAdsJNI(const char* sectionId);
void pauseNotificationAdsJNI(const char* sectionId);
void resumeNotificationAdsJNI(const char* sectionId);
void startAppWallAdsJNI(const char* sectionId);
void hideBannerAdsJNI(void);
void MC_showStickeezJNI(void);
void MC_presentInterstialJNI(void);
void PH_InitalizeJNI(const char* placement);
void PM_ShowInterstialJNI(const char* placement);
void RM_initInterstialJNI(void);
void RM_presentInterstialJNI(void);
void RM_appOfTheDayJNI(void);
void SA_initInterstialJNI(void);
void SA_presentInterstialJNI(void);
void initializeJNI(const char* appId);
void stopJNI(void);
void playVideoAdJNI(void);
void playIncentivizedVungleAdJNI(void);

// --- com/android/googleplayservices/GameCenter
void loginJni(void);
void signInJni(void);
void signOutJni(void);
bool isSignedInJni(void);
// Each returns its own process-lifetime buffer, valid until its next call:
// the Java string's UTF-8 text, or " " when Java answered null or the method
// is missing.
const char* getUserEmailAddressJni(void);
const char* getUserGPTokenJni(void);
bool showAchievementsJni(void);
bool showScoresJni(void);
void postAchievementJni(const char* achievementId, int value);
void postScoreJni(const char* leaderboardId, int score);
void clearAllAchievementsJni(void);
void clearAllScoresJni(void);
bool isGameApplicationInstalledJNI(const char* packageName);

// --- org/pelmora/engine/PelActivity
// Runs the Java side's queued native callbacks on the calling (game) thread:
// static "onFrame" ()V. The desktop host's loop calls it once per frame. When
// the class or method is missing it stops asking after the first failure.
void onFrameJNI(void);

// --- org/pelmora/chartboost/Chartboost: the Chartboost stand-in
void CB_setAppIdJNI(const char* appId);
void CB_setAppSignatureJNI(const char* appSignature);
void CB_startSessionJNI(void);
void CB_cacheInterstitialJNI(const char* location);
void CB_showInterstitialJNI(const char* location);
void CB_cacheMoreAppsJNI(void);
void CB_showMoreAppsJNI(void);

#ifdef __cplusplus
}
#endif
