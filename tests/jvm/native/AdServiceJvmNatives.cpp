// Test natives of the ad service's JVM checks (class org.pelmora.test.AdNative):
// drive the service as the game does and read its state back.
#include <jni.h>

#include <optional>
#include <string>
#include <vector>

#include "QuiboAdServiceX.h"
#include "pel/base/AutoreleasePool.h"
#include "pel/services/Jni.h"

namespace {
QuiboAdServiceX* ads() { return QuiboAdServiceX::sharedQuiboAdServiceX(); }
std::string text(JNIEnv* env, jstring s) { return pel::jni::toString(env, s).value_or(""); }
}  // namespace

extern "C" {

// The ad calls of the game's start-up sequence, in their order.
JNIEXPORT void JNICALL Java_org_pelmora_test_AdNative_startUp(JNIEnv*, jclass) {
    QuiboAdServiceX* a = ads();
    a->QAS_Initialize();
    a->QAS_InitBanner();
    a->QAS_InitInterstitial("game_start");
    a->QAS_InitInterstitial("game_end");
    a->QAS_CB_InitMoreApps();
    pel::AutoreleasePool::current().drain();
}

JNIEXPORT void JNICALL Java_org_pelmora_test_AdNative_showInterstitial(JNIEnv* env, jclass, jstring placement) {
    ads()->QAS_ShowInterstitial(text(env, placement).c_str());
    pel::AutoreleasePool::current().drain();
}

JNIEXPORT jintArray JNICALL Java_org_pelmora_test_AdNative_readyList(JNIEnv* env, jclass, jstring placement) {
    std::vector<jint> out;
    if (pel::Array* list = ads()->getReadyList(text(env, placement).c_str()))
        for (pel::Ref* obj : *list)
            if (auto* value = dynamic_cast<pel::Integer*>(obj)) out.push_back(value->getValue());
    jintArray result = env->NewIntArray(static_cast<jsize>(out.size()));
    if (result && !out.empty()) env->SetIntArrayRegion(result, 0, static_cast<jsize>(out.size()), out.data());
    return result;
}

JNIEXPORT jint JNICALL Java_org_pelmora_test_AdNative_cursor(JNIEnv* env, jclass, jstring placement) {
    return ads()->getCursor(text(env, placement).c_str());
}

JNIEXPORT jint JNICALL Java_org_pelmora_test_AdNative_bannerIndex(JNIEnv*, jclass) {
    return static_cast<jint>(ads()->getBannerIndex());
}

}  // extern "C"
