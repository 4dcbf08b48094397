// Values of the build, in one place, grouped by the service that reads them.
//
// Plain values are written here. Secrets (keys, signatures, tokens) are never
// written into the sources: each one is read, in this order, from
//   1. the environment variable PEL_<NAME> at the first read,
//   2. the compile definition PEL_SETTING_<NAME> (set from the CMake cache
//      variable of the same name, see jni/CMakeLists.txt),
//   3. an obviously fake default of the right form (all zeros).
// Every accessor returns a text that stays valid for the whole process.
#pragma once

namespace BuildSettings {

// Reads a secret by its NAME as described above (exposed for the other groups).
const char* secret(const char* name, const char* compiledValue, const char* fakeDefault);

// --- Ad mediation (QuiboAdServiceX) ----------------------------------------
namespace Ads {
// AdMob banner ad unit id: 15 hexadecimal characters.
const char* adMobBannerId();
// InMobi app id: 32 hexadecimal digits.
const char* inMobiAppId();
// InMobi slots: four decimal numbers of 9 digits.
long inMobiInterstitialSlot();
long inMobiBannerSlotLarge();
long inMobiBannerSlotMedium();
long inMobiBannerSlotSmall();
// Leadbolt section ids: decimal numbers of 9 digits (as texts).
const char* leadboltBannerSection();
const char* leadboltNotificationSection();
const char* leadboltAppWallSection();
// PlayHaven token and secret: 32 hexadecimal digits each.
const char* playHavenToken();
const char* playHavenSecret();
// PlayHaven placement and Heyzap tag.
const char* playHavenPlacement();
const char* heyzapTag();
// Heyzap interstitial id: a decimal number of 9 digits.
int heyzapInterstitialId();
// Chartboost app id (24 hex digits), app signature (40 hex digits), location.
const char* chartboostAppId();
const char* chartboostAppSignature();
const char* chartboostLocation();
// AdColony app id (15 characters) and zone.
const char* adColonyAppId();
const char* adColonyZone();
// Vungle app id: 16 characters.
const char* vungleAppId();
// Flurry ad space.
const char* flurryAdSpace();
}  // namespace Ads

// --- The game itself ---------------------------------------------------------
namespace Game {
// The format of every sound of the game (RATE in tools/assets/audiolib.py,
// mono); the audio device opens in it, so sounds load without resampling.
int soundRate();
int soundChannels();
// Analytics tracking id: "UA-", 8 digits, "-", 2 digits.
const char* analyticsTrackingId();
// Game implementation key for the configuration server: a 36-character UUID (secret).
const char* gameImplementationKey();
// Whether the game asks the configuration server at start-up (off: the game
// needs no server).
bool configServerEnabled();
// Configuration server base addresses (no trailing slash).
const char* serverDevelopmentUrl();
const char* serverProductionUrl();
// The maker's privacy-policy page and the sibling publisher's page (main menu).
const char* privacyPolicyUrl();
const char* siblingPublisherUrl();
// Publisher names in the store, and the store search prefix for them.
const char* makerPublisherName();
const char* siblingPublisherName();
const char* storePublisherSearchPrefix();
// Sharing from the end scene: title, message (an invitation naming the game and
// the platform, with the download link and the maker's social page) and the
// share identifier (also the name of gallery pictures).
const char* shareTitle();
const char* shareMessage();
const char* galleryPictureName();
}  // namespace Game

// --- Cross promotion (CrossPromoX) ---------------------------------------------
namespace CrossPromo {
// One game of the built-in promotion list.
struct BuiltInGame {
    const char* title;
    const char* iconFile;     // picture under "CrossPromoX/"
    const char* packageName;  // the store's app id
};
// The ten built-in games in display order (one of them is this game).
constexpr int kBuiltInGameCount = 10;
const BuiltInGame& builtInGame(int index);
// Where a promoted game's store page is: this prefix and the package name.
const char* storeDetailsPrefix();
// The publisher names the icons banner searches the store for: the maker's
// and the sibling publisher's.
const char* makerStoreName();
const char* siblingStoreName();
// The game's own name on the promotion scenes.
const char* gameTitle();
}  // namespace CrossPromo

}  // namespace BuildSettings
