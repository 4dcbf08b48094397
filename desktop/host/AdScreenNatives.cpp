// The native of com.rezarider.AdNetworks.SimulatedAds: a shown simulated ad
// opens the host's ad screen (AdScreen.h). Called on the game thread, from
// the frame hook.
#include <jni.h>

#include "Host.h"
#include "pel/services/Jni.h"

extern "C" JNIEXPORT jboolean JNICALL Java_com_rezarider_AdNetworks_SimulatedAds_nativeShowAd(JNIEnv* env, jclass,
                                                                                          jstring network,
                                                                                          jstring what) {
    pel::host::Host* host = pel::host::Host::current();
    if (!host) return JNI_FALSE;
    auto n = pel::jni::toString(env, network);
    auto w = pel::jni::toString(env, what);
    return host->showSimulatedAd(n ? *n : std::string("ad network"), w ? *w : std::string()) ? JNI_TRUE : JNI_FALSE;
}
