// The Java ad handler's native callbacks, called as the VM would call them,
// with a minimal JNI environment that serves Java strings (UTF-16) and
// nothing else.
#include "AdTestSupport.h"

#include <jni.h>

#include <cstring>

#include "pel/base/Log.h"
#include "pel/services/MessageBox.h"

extern "C" {
JNIEXPORT void JNICALL Java_com_rezarider_AdNetworks_AdsHandler_interstitialReady(JNIEnv*, jclass, jint, jstring);
JNIEXPORT void JNICALL Java_com_rezarider_AdNetworks_AdsHandler_interstitialFailedToLoad(JNIEnv*, jclass, jint,
                                                                                        jstring);
JNIEXPORT void JNICALL Java_com_rezarider_AdNetworks_AdsHandler_bannerLoaded(JNIEnv*, jclass, jint);
JNIEXPORT void JNICALL Java_com_rezarider_AdNetworks_AdsHandler_bannerFailedToLoad(JNIEnv*, jclass, jint);
JNIEXPORT void JNICALL Java_com_rezarider_AdNetworks_AdsHandler_rewardUser(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_rezarider_AdNetworks_AdsHandler_showNativeMessageBox(JNIEnv*, jclass, jstring,
                                                                                    jstring);
JNIEXPORT void JNICALL Java_com_rezarider_AdNetworks_AdsHandler_signInStatus(JNIEnv*, jclass, jint);
JNIEXPORT void JNICALL Java_com_rezarider_AdNetworks_AdsHandler_checkApplicationInstalled(JNIEnv*, jclass, jint);
}

using adtest::AdServiceTest;
using adtest::ids;
using adtest::placements;
using V = std::vector<int>;

namespace {

// A Java string as this environment hands it out.
struct FakeString {
    std::u16string chars;
};

jsize JNICALL getStringLength(JNIEnv*, jstring s) {
    return static_cast<jsize>(reinterpret_cast<FakeString*>(s)->chars.size());
}
void JNICALL getStringRegion(JNIEnv*, jstring s, jsize start, jsize len, jchar* buf) {
    std::memcpy(buf, reinterpret_cast<FakeString*>(s)->chars.data() + start, sizeof(jchar) * static_cast<size_t>(len));
}
jboolean JNICALL exceptionCheck(JNIEnv*) { return JNI_FALSE; }

class AdsHandlerNatives : public AdServiceTest {
protected:
    void SetUp() override {
        AdServiceTest::SetUp();
        std::memset(&table_, 0, sizeof table_);
        table_.GetStringLength = getStringLength;
        table_.GetStringRegion = getStringRegion;
        table_.ExceptionCheck = exceptionCheck;
        env_.functions = &table_;
    }

    jstring str(const char16_t* text) {
        strings_.push_back(std::make_unique<FakeString>(FakeString{text}));
        return reinterpret_cast<jstring>(strings_.back().get());
    }

    JNIEnv* env() { return &env_; }

private:
    JNINativeInterface_ table_{};
    JNIEnv env_{};
    std::vector<std::unique_ptr<FakeString>> strings_;
};

TEST_F(AdsHandlerNatives, InterstitialReportsReachTheServiceUnderTheirPlacement) {
    Java_com_rezarider_AdNetworks_AdsHandler_interstitialReady(env(), nullptr, 6, str(u"game_start"));
    Java_com_rezarider_AdNetworks_AdsHandler_interstitialReady(env(), nullptr, 8, str(u"game_start"));
    EXPECT_EQ(ids(ads()->getReadyList("game_start")), (V{6, 8}));
    Java_com_rezarider_AdNetworks_AdsHandler_interstitialFailedToLoad(env(), nullptr, 8, str(u"game_start"));
    EXPECT_EQ(ads()->getCursor("game_start"), 1);
    // Text beyond ASCII arrives as UTF-8 and is kept as its own placement.
    Java_com_rezarider_AdNetworks_AdsHandler_interstitialReady(env(), nullptr, 17, str(u"ni\u00f1o_\U0001F600"));
    EXPECT_EQ(ids(ads()->getReadyList("ni\xc3\xb1o_\xf0\x9f\x98\x80")), (V{17}));
}

TEST_F(AdsHandlerNatives, NullPlacementIsIgnoredWithALogLine) {
    Java_com_rezarider_AdNetworks_AdsHandler_interstitialReady(env(), nullptr, 8, nullptr);
    Java_com_rezarider_AdNetworks_AdsHandler_interstitialFailedToLoad(env(), nullptr, 8, nullptr);
    EXPECT_EQ(ads()->getReadyList("game_start"), nullptr);
    EXPECT_EQ(ads()->getCursor("game_start"), 0);
    EXPECT_EQ(logCount("interstitialReady from AdMob without a placement, ignored"), 1u);
    EXPECT_EQ(logCount("interstitialFailedToLoad from AdMob without a placement, ignored"), 1u);
    EXPECT_EQ(logCount("Method: Ready"), 0u);
}

TEST_F(AdsHandlerNatives, BannerReportsWalkTheBannerList) {
    ads()->QAS_Initialize(placements({{"at_launch", "ADMOB", 1, "Banner"}, {"at_launch", "LEADBOLT", 2, "Banner"}}));
    Java_com_rezarider_AdNetworks_AdsHandler_bannerFailedToLoad(env(), nullptr, 8);
    EXPECT_EQ(ads()->getBannerIndex(), 1u);
    Java_com_rezarider_AdNetworks_AdsHandler_bannerLoaded(env(), nullptr, 8);
    EXPECT_EQ(ads()->getBannerIndex(), 0u);
}

TEST_F(AdsHandlerNatives, MessageBoxNeedsBothTexts) {
    Java_com_rezarider_AdNetworks_AdsHandler_showNativeMessageBox(env(), nullptr, nullptr, str(u"Message"));
    Java_com_rezarider_AdNetworks_AdsHandler_showNativeMessageBox(env(), nullptr, str(u"Title"), nullptr);
    Java_com_rezarider_AdNetworks_AdsHandler_showNativeMessageBox(env(), nullptr, nullptr, nullptr);
    EXPECT_TRUE(pel::messagebox::shown().empty());
    Java_com_rezarider_AdNetworks_AdsHandler_showNativeMessageBox(env(), nullptr, str(u"Caf\u00e9"), str(u"Hello"));
    ASSERT_EQ(pel::messagebox::shown().size(), 1u);
    EXPECT_EQ(pel::messagebox::shown()[0].title, "Caf\xc3\xa9");
    EXPECT_EQ(pel::messagebox::shown()[0].message, "Hello");
}

TEST_F(AdsHandlerNatives, OtherCallbacksReachTheirOperations) {
    Java_com_rezarider_AdNetworks_AdsHandler_signInStatus(env(), nullptr, 2);
    Java_com_rezarider_AdNetworks_AdsHandler_checkApplicationInstalled(env(), nullptr, 1);
    EXPECT_EQ(pel::logcapture::lines(), (std::vector<std::string>{"GPS>> status suspended", "isAppInstalled TRUE!",
                                                                  "isAppInstalled called!"}));
    Java_com_rezarider_AdNetworks_AdsHandler_rewardUser(env(), nullptr);
    EXPECT_EQ(logCount("Reward Called!"), 1u);
    EXPECT_EQ(pel::messagebox::shown().size(), 1u);
}

}  // namespace
