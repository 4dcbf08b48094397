// Callbacks of the Java ad handler (com.rezarider.AdNetworks.AdsHandler). Each
// reaches one operation of the ad service on the game thread. Java strings are
// copied to UTF-8 for the call; a null string is absent, never read.
#include <jni.h>

#include <optional>
#include <string>

#include "QuiboAdServiceX.h"
#include "pel/base/Log.h"
#include "pel/services/Jni.h"

namespace {
QuiboAdServiceX* service() { return QuiboAdServiceX::sharedQuiboAdServiceX(); }
}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_rezarider_AdNetworks_AdsHandler_interstitialReady(JNIEnv* env, jclass /*cls*/,
                                                                                 jint network, jstring placement) {
    std::optional<std::string> tag = pel::jni::toString(env, placement);
    if (!tag) {
        pel::log("Quibo Ad Services | interstitialReady from %s without a placement, ignored",
                 QuiboAdServiceX::getNetworkName(network));
        return;
    }
    service()->QAS_InterstitialReady(network, tag->c_str());
}

JNIEXPORT void JNICALL Java_com_rezarider_AdNetworks_AdsHandler_interstitialFailedToLoad(JNIEnv* env,
                                                                                        jclass /*cls*/,
                                                                                        jint network,
                                                                                        jstring placement) {
    std::optional<std::string> tag = pel::jni::toString(env, placement);
    if (!tag) {
        pel::log("Quibo Ad Services | interstitialFailedToLoad from %s without a placement, ignored",
                 QuiboAdServiceX::getNetworkName(network));
        return;
    }
    service()->QAS_InterstitialFailedToLoad(network, tag->c_str());
}

JNIEXPORT void JNICALL Java_com_rezarider_AdNetworks_AdsHandler_bannerLoaded(JNIEnv* /*env*/, jclass /*cls*/,
                                                                            jint network) {
    service()->QAS_BannerLoaded(network);
}

JNIEXPORT void JNICALL Java_com_rezarider_AdNetworks_AdsHandler_bannerFailedToLoad(JNIEnv* /*env*/, jclass /*cls*/,
                                                                                  jint network) {
    service()->QAS_BannerFailedToLoad(network);
}

JNIEXPORT void JNICALL Java_com_rezarider_AdNetworks_AdsHandler_rewardUser(JNIEnv* /*env*/, jclass /*cls*/) {
    service()->QAS_RewardUser();
}

JNIEXPORT void JNICALL Java_com_rezarider_AdNetworks_AdsHandler_showNativeMessageBox(JNIEnv* env, jclass /*cls*/,
                                                                                    jstring title,
                                                                                    jstring message) {
    std::optional<std::string> t = pel::jni::toString(env, title);
    std::optional<std::string> m = pel::jni::toString(env, message);
    service()->QAS_showNativeMessageBox(t ? t->c_str() : nullptr, m ? m->c_str() : nullptr);
}

JNIEXPORT void JNICALL Java_com_rezarider_AdNetworks_AdsHandler_signInStatus(JNIEnv* /*env*/, jclass /*cls*/,
                                                                            jint status) {
    service()->QAS_signInStatus(status);
}

JNIEXPORT void JNICALL Java_com_rezarider_AdNetworks_AdsHandler_checkApplicationInstalled(JNIEnv* /*env*/,
                                                                                         jclass /*cls*/,
                                                                                         jint installed) {
    service()->QAS_checkApplicationInstalled(installed);
}

}  // extern "C"
