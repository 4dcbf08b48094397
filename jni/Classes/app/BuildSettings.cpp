#include "BuildSettings.h"

#include <cstdlib>
#include <map>
#include <string>

// Values handed in by the build (CMake cache variables PEL_SETTING_<NAME>).
// Empty when the build gives none.
#ifndef PEL_SETTING_ADMOB_BANNER_ID
#define PEL_SETTING_ADMOB_BANNER_ID ""
#endif
#ifndef PEL_SETTING_INMOBI_APP_ID
#define PEL_SETTING_INMOBI_APP_ID ""
#endif
#ifndef PEL_SETTING_PLAYHAVEN_TOKEN
#define PEL_SETTING_PLAYHAVEN_TOKEN ""
#endif
#ifndef PEL_SETTING_PLAYHAVEN_SECRET
#define PEL_SETTING_PLAYHAVEN_SECRET ""
#endif
#ifndef PEL_SETTING_CHARTBOOST_APP_ID
#define PEL_SETTING_CHARTBOOST_APP_ID ""
#endif
#ifndef PEL_SETTING_CHARTBOOST_APP_SIGNATURE
#define PEL_SETTING_CHARTBOOST_APP_SIGNATURE ""
#endif
#ifndef PEL_SETTING_ADCOLONY_APP_ID
#define PEL_SETTING_ADCOLONY_APP_ID ""
#endif
#ifndef PEL_SETTING_VUNGLE_APP_ID
#define PEL_SETTING_VUNGLE_APP_ID ""
#endif

#ifndef PEL_SETTING_GAME_IMPLEMENTATION_KEY
#define PEL_SETTING_GAME_IMPLEMENTATION_KEY ""
#endif

namespace BuildSettings {

const char* secret(const char* name, const char* compiledValue, const char* fakeDefault) {
    // Resolved once per name; the map keeps the texts alive for the process.
    static std::map<std::string, std::string> resolved;
    auto it = resolved.find(name);
    if (it != resolved.end()) return it->second.c_str();
    std::string value = fakeDefault ? fakeDefault : "";
    const std::string envName = std::string("PEL_") + name;
    if (const char* env = std::getenv(envName.c_str()); env && *env) {
        value = env;
    } else if (compiledValue && *compiledValue) {
        value = compiledValue;
    }
    return resolved.emplace(name, value).first->second.c_str();
}

namespace Ads {

const char* adMobBannerId() {
    return secret("ADMOB_BANNER_ID", PEL_SETTING_ADMOB_BANNER_ID, "000000000000000");
}
const char* inMobiAppId() {
    return secret("INMOBI_APP_ID", PEL_SETTING_INMOBI_APP_ID, "00000000000000000000000000000000");
}
long inMobiInterstitialSlot() { return 100000011L; }
long inMobiBannerSlotLarge() { return 100000012L; }
long inMobiBannerSlotMedium() { return 100000013L; }
long inMobiBannerSlotSmall() { return 100000014L; }

const char* leadboltBannerSection() { return "100000001"; }
const char* leadboltNotificationSection() { return "100000002"; }
const char* leadboltAppWallSection() { return "100000003"; }

const char* playHavenToken() {
    return secret("PLAYHAVEN_TOKEN", PEL_SETTING_PLAYHAVEN_TOKEN, "00000000000000000000000000000000");
}
const char* playHavenSecret() {
    return secret("PLAYHAVEN_SECRET", PEL_SETTING_PLAYHAVEN_SECRET, "00000000000000000000000000000000");
}
const char* playHavenPlacement() { return "main_menu"; }
const char* heyzapTag() { return "main_menu"; }
int heyzapInterstitialId() { return 100000021; }

const char* chartboostAppId() {
    return secret("CHARTBOOST_APP_ID", PEL_SETTING_CHARTBOOST_APP_ID, "000000000000000000000000");
}
const char* chartboostAppSignature() {
    return secret("CHARTBOOST_APP_SIGNATURE", PEL_SETTING_CHARTBOOST_APP_SIGNATURE,
                  "0000000000000000000000000000000000000000");
}
const char* chartboostLocation() { return "cb_rev_loop"; }

const char* adColonyAppId() {
    return secret("ADCOLONY_APP_ID", PEL_SETTING_ADCOLONY_APP_ID, "app000000000000");
}
const char* adColonyZone() { return "end_loop"; }

const char* vungleAppId() {
    return secret("VUNGLE_APP_ID", PEL_SETTING_VUNGLE_APP_ID, "0000000000000000");
}

const char* flurryAdSpace() { return "VIDEO_AD_SPACE"; }

}  // namespace Ads

namespace Game {
int soundRate() { return 22050; }
int soundChannels() { return 1; }

const char* analyticsTrackingId() { return "UA-48213906-07"; }
const char* gameImplementationKey() {
    return secret("GAME_IMPLEMENTATION_KEY", PEL_SETTING_GAME_IMPLEMENTATION_KEY,
                  "00000000-0000-0000-0000-000000000000");
}
bool configServerEnabled() { return false; }
const char* serverDevelopmentUrl() { return "http://192.168.1.20:8080"; }
const char* serverProductionUrl() { return "https://config.pelmora-games.example:8443"; }
const char* privacyPolicyUrl() { return "https://www.pelmora-games.example/privacy"; }
const char* siblingPublisherUrl() { return "https://www.lorvanta-kids.example"; }
const char* makerPublisherName() { return "Pelmora Games"; }
const char* siblingPublisherName() { return "Lorvanta Kids"; }
const char* storePublisherSearchPrefix() { return "market://search?q=pub:"; }
const char* shareTitle() { return "Pelmora"; }
const char* shareMessage() {
    return "I made a dress for my princess in Pelmora, the dress-making game for Android! "
           "Get it: https://play.google.com/store/apps/details?id=org.pelmora.game - "
           "and say hello: https://www.pelmora-games.example/social";
}
const char* galleryPictureName() { return "pelmora"; }

}  // namespace Game

namespace CrossPromo {

const BuiltInGame& builtInGame(int index) {
    static const BuiltInGame kGames[kBuiltInGameCount] = {
        {"Unicorn Salon", "cpx_icon_1.png", "com.rezarider.unicornsalon"},
        {"Mermaid Bakery", "cpx_icon_2.png", "com.rezarider.mermaidbakery"},
        {"Fairy Garden", "cpx_icon_3.png", "com.rezarider.fairygarden"},
        {"Pony Stables", "cpx_icon_4.png", "com.rezarider.ponystables"},
        {"Snow Queen Spa", "cpx_icon_5.png", "com.rezarider.snowqueenspa"},
        {"Cupcake Bakery", "cpx_icon_6.png", "com.rezarider.cupcakebakery"},
        {"Puppy Pet Care", "cpx_icon_7.png", "com.rezarider.puppypetcare"},
        {"Star Painter", "cpx_icon_8.png", "com.rezarider.starpainter"},
        {"Teddy Doctor", "cpx_icon_9.png", "com.rezarider.teddydoctor"},
        {"Pelmora", "cpx_icon_10.png", "org.pelmora.game"},
    };
    if (index < 0 || index >= kBuiltInGameCount) index = 0;
    return kGames[index];
}
const char* storeDetailsPrefix() { return "market://details?id="; }
const char* makerStoreName() { return "Quibo Apps"; }
const char* siblingStoreName() { return "Lorvanta Games"; }
const char* gameTitle() { return "Pelmora"; }

}  // namespace CrossPromo
}  // namespace BuildSettings
