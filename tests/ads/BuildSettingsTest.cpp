// Build settings: where secrets come from, and the documented form of every
// ad network value whatever its source.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BuildSettings.h"

namespace {

bool allOf(const char* s, int (*pred)(int)) {
    for (; *s; ++s)
        if (!pred(static_cast<unsigned char>(*s))) return false;
    return true;
}

TEST(BuildSettings, SecretsComeFromEnvironmentThenBuildThenFakeDefault) {
    setenv("PEL_TEST_SECRET_ENV", "from-env", 1);
    setenv("PEL_TEST_SECRET_EMPTY", "", 1);
    EXPECT_STREQ(BuildSettings::secret("TEST_SECRET_ENV", "from-build", "fake"), "from-env");
    EXPECT_STREQ(BuildSettings::secret("TEST_SECRET_EMPTY", "from-build", "fake"), "from-build");
    EXPECT_STREQ(BuildSettings::secret("TEST_SECRET_NONE", "", "fake"), "fake");
    // Read once: later changes of the environment do not move the value.
    setenv("PEL_TEST_SECRET_ENV", "changed", 1);
    const char* first = BuildSettings::secret("TEST_SECRET_ENV", "from-build", "fake");
    EXPECT_STREQ(first, "from-env");
    EXPECT_EQ(BuildSettings::secret("TEST_SECRET_ENV", nullptr, nullptr), first);
}

struct HexCase {
    const char* name;
    const char* (*value)();
    size_t length;
};

TEST(BuildSettings, AdNetworkValuesKeepTheirForm) {
    using namespace BuildSettings::Ads;
    const HexCase hex[] = {
        {"AdMob banner", adMobBannerId, 15},       {"InMobi app", inMobiAppId, 32},
        {"PlayHaven token", playHavenToken, 32},   {"PlayHaven secret", playHavenSecret, 32},
        {"Chartboost app", chartboostAppId, 24},   {"Chartboost signature", chartboostAppSignature, 40},
    };
    for (const HexCase& c : hex) {
        EXPECT_EQ(std::strlen(c.value()), c.length) << c.name;
        EXPECT_TRUE(allOf(c.value(), isxdigit)) << c.name;
    }
    for (const char* section : {leadboltBannerSection(), leadboltNotificationSection(), leadboltAppWallSection()}) {
        EXPECT_EQ(std::strlen(section), 9u);
        EXPECT_TRUE(allOf(section, isdigit));
    }
    for (long slot : {inMobiInterstitialSlot(), inMobiBannerSlotLarge(), inMobiBannerSlotMedium(),
                      inMobiBannerSlotSmall(), static_cast<long>(heyzapInterstitialId())})
        EXPECT_EQ(std::to_string(slot).size(), 9u) << slot;
    EXPECT_EQ(std::strlen(adColonyAppId()), 15u);
    EXPECT_EQ(std::strlen(vungleAppId()), 16u);
    EXPECT_STREQ(chartboostLocation(), "cb_rev_loop");
    EXPECT_STREQ(adColonyZone(), "end_loop");
    EXPECT_STREQ(heyzapTag(), "main_menu");
    EXPECT_STREQ(playHavenPlacement(), "main_menu");
    EXPECT_STREQ(flurryAdSpace(), "VIDEO_AD_SPACE");
}

}  // namespace
