// Test natives of the JVM suite (class org.pelmora.test.Native). They run the
// game's bridge operations by name, so the Java runner can check what reaches
// the recording Java side, and expose the native observations (lookups, log
// lines, message boxes) the checks need. Linked against libpelmora.so, so the
// bridges exercised are the ones the app loads.
#include <jni.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AdColonyX.h"
#include "AdMobX.h"
#include "Airpush.h"
#include "AppNextX.h"
#include "BridgesJNI.h"
#include "LeavingJNI.h"
#include "BridgeProbe.h"
#include "ChartboostX.h"
#include "FacebookX.h"
#include "FlurryX.h"
#include "GameCenter.h"
#include "GameManager.h"
#include "GoogleAnalyticsX.h"
#include "HeyZapX.h"
#include "InMobiX.h"
#include "LeadboltX.h"
#include "MobileCoreX.h"
#include "PlayHavenX.h"
#include "QuiboAdServiceX.h"
#include "QuiboNotificationsX.h"
#include "QuiboReachabilityX.h"
#include "RateX.h"
#include "RevMobX.h"
#include "ScreenshotX.h"
#include "StartAppX.h"
#include "ViralX.h"
#include "VungleX.h"
#include "pel/base/Log.h"
#include "pel/services/Jni.h"
#include "pel/services/MessageBox.h"


extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

using Texts = std::vector<std::optional<std::string>>;
using Numbers = std::vector<long long>;
using Op = std::function<std::string(const Texts&, const Numbers&)>;

// t(i): the i-th text argument (nullptr for a Java null), n(i): the i-th number.
#define BRIDGE_ARGS                                                                   \
    auto t = [&tx](size_t i) { return tx.at(i) ? tx.at(i)->c_str() : nullptr; };      \
    auto n = [&nx](size_t i) { return nx.at(i); };                                     \
    (void)t;                                                                          \
    (void)n

const std::map<std::string, Op>& ops() {
    static const std::map<std::string, Op> table = {
    {"GoogleAnalyticsX::GA_initServices", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; GoogleAnalyticsX::GA_initServices(t(0)); return std::string(); }},
    {"GoogleAnalyticsX::GA_sendScreenMeasurement", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; GoogleAnalyticsX::GA_sendScreenMeasurement(t(0)); return std::string(); }},
    {"GoogleAnalyticsX::GA_sendEvent", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; GoogleAnalyticsX::GA_sendEvent(t(0), t(1), t(2)); return std::string(); }},
    {"RateX::rateApp", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; BridgeProbe::rateApp(t(0)); return std::string(); }},
    {"RateX::autoRateApp", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; BridgeProbe::autoRateApp(t(0)); return std::string(); }},
    {"ScreenshotX::saveScreenshotToGallery", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; ScreenshotX::saveScreenshotToGallery(t(0), static_cast<int>(n(0)), static_cast<int>(n(1))); return std::string(); }},
    {"ViralX::viralShare", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; BridgeProbe::viralShare(t(0), t(1), t(2)); return std::string(); }},
    {"ViralX::viralNewsletter", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; BridgeProbe::viralNewsletter(); return std::string(); }},
    {"FacebookX::FB_postWithLatestImage", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; BridgeProbe::FB_postWithLatestImage(t(0)); return std::string(); }},
    {"QuiboNotificationsX::QN_setupLocalNotifications", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; QuiboNotificationsX::QN_setupLocalNotifications(t(0), t(1), static_cast<int>(n(0))); return std::string(); }},
    {"QuiboReachabilityX::ReturnNetworkStatus", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; return std::to_string(QuiboReachabilityX::ReturnNetworkStatus()); }},
    {"isApplicationInstalledJNI", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; return std::string(isApplicationInstalledJNI(t(0)) ? "true" : "false"); }},
    {"GameCenter::login", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; GameCenter::login(); return std::string(); }},
    {"GameCenter::signIn", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; GameCenter::signIn(); return std::string(); }},
    {"GameCenter::signOut", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; GameCenter::signOut(); return std::string(); }},
    {"GameCenter::getUserEmailAddress", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; return std::string(GameCenter::getUserEmailAddress()); }},
    {"GameCenter::getUserGPAuthToken", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; return std::string(GameCenter::getUserGPAuthToken()); }},
    {"GameCenter::showAchievements", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; return std::string(GameCenter::showAchievements() ? "true" : "false"); }},
    {"GameCenter::showScores", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; return std::string(GameCenter::showScores() ? "true" : "false"); }},
    {"GameCenter::postAchievement", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; GameCenter::postAchievement(t(0), static_cast<int>(n(0))); return std::string(); }},
    {"GameCenter::postScore", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; GameCenter::postScore(t(0), static_cast<int>(n(0))); return std::string(); }},
    {"GameCenter::clearAllAchievements", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; GameCenter::clearAllAchievements(); return std::string(); }},
    {"GameCenter::clearAllScores", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; GameCenter::clearAllScores(); return std::string(); }},
    {"GameCenter::isGameInstalled", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; return std::string(GameCenter::isGameInstalled(t(0)) ? "true" : "false"); }},
    {"openURLJNI", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; openURLJNI(t(0)); return std::string(); }},
    {"AdColonyX::initialize", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; AdColonyX::initialize(t(0), t(1)); return std::string(); }},
    {"AdColonyX::playVideoAd", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; AdColonyX::playVideoAd(t(0)); return std::string(); }},
    {"AdMobX::AM_initInterstial", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; AdMobX::AM_initInterstial(t(0)); return std::string(); }},
    {"AdMobX::AM_presentInterstial", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; AdMobX::AM_presentInterstial(); return std::string(); }},
    {"AdMobX::AM_initBanner", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; AdMobX::AM_initBanner(t(0), static_cast<int>(n(0))); return std::string(); }},
    {"AdMobX::AM_hideBanner", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; AdMobX::AM_hideBanner(); return std::string(); }},
    {"Airpush::startAirpushSmartAds", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; Airpush::startAirpushSmartAds(); return std::string(); }},
    {"Airpush::startAirpushAllAds", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; Airpush::startAirpushAllAds(); return std::string(); }},
    {"AppNextX::AN_initInterstial", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; AppNextX::AN_initInterstial(); return std::string(); }},
    {"AppNextX::AN_presentInterstial", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; AppNextX::AN_presentInterstial(); return std::string(); }},
    {"FlurryX::startSession", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; FlurryX::startSession(t(0)); return std::string(); }},
    {"FlurryX::logEvent", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; FlurryX::logEvent(t(0)); return std::string(); }},
    {"FlurryX::initializeAds", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; FlurryX::initializeAds(); return std::string(); }},
    {"FlurryX::fetchAdsForSpace", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; FlurryX::fetchAdsForSpace(t(0)); return std::string(); }},
    {"FlurryX::displayAdsForSpace", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; FlurryX::displayAdsForSpace(t(0)); return std::string(); }},
    {"FlurryX::removeAdsForSapce", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; FlurryX::removeAdsForSapce(t(0)); return std::string(); }},
    {"HeyZapX::HZ_InitInterstitial", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; HeyZapX::HZ_InitInterstitial(t(0), static_cast<int>(n(0))); return std::string(); }},
    {"HeyZapX::HZ_ShowInterstitial", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; HeyZapX::HZ_ShowInterstitial(t(0)); return std::string(); }},
    {"HeyZapX::HZ_InitIncentiveAd", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; HeyZapX::HZ_InitIncentiveAd(); return std::string(); }},
    {"HeyZapX::HZ_ShowIncentiveAd", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; HeyZapX::HZ_ShowIncentiveAd(); return std::string(); }},
    {"InMobiX::IM_initInterstitial", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; InMobiX::IM_initInterstitial(t(0), static_cast<long>(n(0))); return std::string(); }},
    {"InMobiX::IM_showInterstitial", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; InMobiX::IM_showInterstitial(); return std::string(); }},
    {"InMobiX::IM_refreshInterstitial", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; InMobiX::IM_refreshInterstitial(); return std::string(); }},
    {"InMobiX::IM_initBanenr", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; InMobiX::IM_initBanenr(t(0), static_cast<long>(n(0))); return std::string(); }},
    {"LeadboltX::startAds", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; LeadboltX::startAds(t(0)); return std::string(); }},
    {"LeadboltX::startNotificationAds", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; LeadboltX::startNotificationAds(t(0)); return std::string(); }},
    {"LeadboltX::pauseNotificationAds", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; LeadboltX::pauseNotificationAds(t(0)); return std::string(); }},
    {"LeadboltX::resumeNotificationAds", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; LeadboltX::resumeNotificationAds(t(0)); return std::string(); }},
    {"resumeNotificationAdsJNI", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; resumeNotificationAdsJNI(t(0)); return std::string(); }},
    {"LeadboltX::startAppWallAds", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; LeadboltX::startAppWallAds(t(0)); return std::string(); }},
    {"LeadboltX::hideBannerAds", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; LeadboltX::hideBannerAds(); return std::string(); }},
    {"MobileCoreX::MC_showStickeez", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; MobileCoreX::MC_showStickeez(); return std::string(); }},
    {"MobileCoreX::MC_presentInterstial", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; MobileCoreX::MC_presentInterstial(); return std::string(); }},
    {"PlayHavenX::PH_Initalize", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; PlayHavenX::PH_Initalize(t(0), t(1), t(2)); return std::string(); }},
    {"PlayHavenX::PM_ShowInterstial", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; PlayHavenX::PM_ShowInterstial(t(0)); return std::string(); }},
    {"RevMobX::RM_initInterstial", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; RevMobX::RM_initInterstial(); return std::string(); }},
    {"RevMobX::RM_presentInterstial", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; RevMobX::RM_presentInterstial(); return std::string(); }},
    {"RevMobX::RM_appOfTheDay", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; RevMobX::RM_appOfTheDay(); return std::string(); }},
    {"StartAppX::SA_initInterstial", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; StartAppX::SA_initInterstial(); return std::string(); }},
    {"StartAppX::SA_presentInterstial", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; StartAppX::SA_presentInterstial(); return std::string(); }},
    {"VungleX::initialize", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; VungleX::initialize(t(0)); return std::string(); }},
    {"VungleX::stop", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; VungleX::stop(); return std::string(); }},
    {"VungleX::playVideoAd", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; VungleX::playVideoAd(); return std::string(); }},
    {"VungleX::playIncentivizedVungleAd", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; VungleX::playIncentivizedVungleAd(); return std::string(); }},
    {"ChartboostX::setAppId", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; ChartboostX::sharedChartboostX()->setAppId(t(0)); return std::string(); }},
    {"ChartboostX::setAppSignature", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; ChartboostX::sharedChartboostX()->setAppSignature(t(0)); return std::string(); }},
    {"ChartboostX::startSession", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; ChartboostX::sharedChartboostX()->startSession(); return std::string(); }},
    {"ChartboostX::cacheInterstitial", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; ChartboostX::sharedChartboostX()->cacheInterstitial(t(0)); return std::string(); }},
    {"ChartboostX::showInterstitial", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; ChartboostX::sharedChartboostX()->showInterstitial(t(0)); return std::string(); }},
    {"ChartboostX::cacheMoreApps", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; ChartboostX::sharedChartboostX()->cacheMoreApps(); return std::string(); }},
    {"ChartboostX::showMoreApps", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; ChartboostX::sharedChartboostX()->showMoreApps(); return std::string(); }},
    {"GameCenter::isSignedIn", [](const Texts& tx, const Numbers& nx) { BRIDGE_ARGS; return std::string(GameCenter::isSignedIn() ? "true" : "false"); }},
    };
    return table;
}

std::vector<std::string> g_lookups;

void observe() {
    pel::jni::setLookupObserver([](const char* c, const char* m, const char* s, bool found) {
        g_lookups.push_back(std::string(c) + "|" + m + "|" + s + "|" + (found ? "found" : "missing"));
    });
}

jobjectArray toArray(JNIEnv* env, const std::vector<std::string>& v) {
    jclass strCls = env->FindClass("java/lang/String");
    jobjectArray arr = env->NewObjectArray(static_cast<jsize>(v.size()), strCls, nullptr);
    for (size_t i = 0; i < v.size(); ++i) {
        jstring s = pel::jni::newString(env, v[i].c_str());
        env->SetObjectArrayElement(arr, static_cast<jsize>(i), s);
        env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(strCls);
    return arr;
}

struct Call {
    Texts texts;
    Numbers numbers;
};

Call readArgs(JNIEnv* env, jobjectArray texts, jlongArray numbers) {
    Call c;
    jsize nt = texts ? env->GetArrayLength(texts) : 0;
    for (jsize i = 0; i < nt; ++i) {
        auto s = static_cast<jstring>(env->GetObjectArrayElement(texts, i));
        c.texts.push_back(pel::jni::toString(env, s));
        if (s) env->DeleteLocalRef(s);
    }
    jsize nn = numbers ? env->GetArrayLength(numbers) : 0;
    std::vector<jlong> buf(static_cast<size_t>(nn));
    if (nn) env->GetLongArrayRegion(numbers, 0, nn, buf.data());
    for (jlong v : buf) c.numbers.push_back(v);
    return c;
}

std::optional<std::string> run(const std::string& op, const Call& c) {
    auto it = ops().find(op);
    if (it == ops().end()) return std::nullopt;
    return it->second(c.texts, c.numbers);
}

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_org_pelmora_test_Native_callBridge(JNIEnv* env, jclass, jstring op,
                                                                   jobjectArray texts, jlongArray numbers) {
    observe();
    Call c = readArgs(env, texts, numbers);
    auto r = run(pel::jni::toString(env, op).value_or(""), c);
    return r ? pel::jni::newString(env, r->c_str()) : nullptr;
}

// The same on a thread of our own, which the facility must attach (and detach
// when it ends).
JNIEXPORT jstring JNICALL Java_org_pelmora_test_Native_callBridgeOnNewThread(JNIEnv* env, jclass, jstring op,
                                                                            jobjectArray texts,
                                                                            jlongArray numbers) {
    observe();
    Call c = readArgs(env, texts, numbers);
    std::string name = pel::jni::toString(env, op).value_or("");
    std::optional<std::string> r;
    std::thread worker([&] { r = run(name, c); });
    worker.join();
    return r ? pel::jni::newString(env, r->c_str()) : nullptr;
}

JNIEXPORT jobjectArray JNICALL Java_org_pelmora_test_Native_takeLookups(JNIEnv* env, jclass) {
    jobjectArray a = toArray(env, g_lookups);
    g_lookups.clear();
    return a;
}

JNIEXPORT jboolean JNICALL Java_org_pelmora_test_Native_lookup(JNIEnv* env, jclass, jstring cls, jstring method,
                                                               jstring sig) {
    auto c = pel::jni::toString(env, cls).value_or("");
    auto m = pel::jni::toString(env, method).value_or("");
    auto s = pel::jni::toString(env, sig).value_or("");
    pel::jni::MethodInfo mi;
    if (!pel::jni::getStaticMethodInfo(mi, c.c_str(), m.c_str(), s.c_str())) return JNI_FALSE;
    pel::jni::deleteLocalRef(env, mi.classID);
    return JNI_TRUE;
}

JNIEXPORT jint JNICALL Java_org_pelmora_test_Native_logCount(JNIEnv* env, jclass, jstring needle) {
    return static_cast<jint>(pel::logcapture::count(pel::jni::toString(env, needle).value_or("")));
}

JNIEXPORT void JNICALL Java_org_pelmora_test_Native_clearLog(JNIEnv*, jclass) {
    pel::logcapture::setEcho(false);
    pel::logcapture::clear();
}

JNIEXPORT jobjectArray JNICALL Java_org_pelmora_test_Native_takeMessageBoxes(JNIEnv* env, jclass) {
    std::vector<std::string> v;
    for (const auto& b : pel::messagebox::shown()) v.push_back(b.title + "|" + b.message);
    pel::messagebox::clear();
    return toArray(env, v);
}

JNIEXPORT void JNICALL Java_org_pelmora_test_Native_setGameServicesDisabled(JNIEnv*, jclass, jboolean on) {
    GameManager::sharedGameManager()->gameServicesDisabled = (on == JNI_TRUE);
}

JNIEXPORT jboolean JNICALL Java_org_pelmora_test_Native_vmStored(JNIEnv* env, jclass) {
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    return pel::jni::getJavaVM() == vm ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_org_pelmora_test_Native_callOnLoad(JNIEnv* env, jclass) {
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    return JNI_OnLoad(vm, nullptr);
}

// Raises a Java exception, leaves it pending and then asks for a lookup: the
// facility must clear it first. Answers whether the lookup worked.
JNIEXPORT jboolean JNICALL Java_org_pelmora_test_Native_lookupWithPendingException(JNIEnv* env, jclass) {
    jclass ex = env->FindClass("java/lang/IllegalStateException");
    env->ThrowNew(ex, "left pending on purpose");
    env->DeleteLocalRef(ex);
    pel::jni::MethodInfo mi;
    bool ok = pel::jni::getStaticMethodInfo(mi, "java/lang/System", "currentTimeMillis", "()J");
    if (ok) pel::jni::deleteLocalRef(env, mi.classID);
    return (ok && !env->ExceptionCheck()) ? JNI_TRUE : JNI_FALSE;
}

// UTF-8 bytes of a Java string as the facility converts them (for checks of
// characters outside the BMP), and back.
JNIEXPORT jbyteArray JNICALL Java_org_pelmora_test_Native_utf8Of(JNIEnv* env, jclass, jstring s) {
    auto text = pel::jni::toString(env, s);
    if (!text) return nullptr;
    jbyteArray a = env->NewByteArray(static_cast<jsize>(text->size()));
    env->SetByteArrayRegion(a, 0, static_cast<jsize>(text->size()), reinterpret_cast<const jbyte*>(text->data()));
    return a;
}

JNIEXPORT jstring JNICALL Java_org_pelmora_test_Native_stringOfUtf8(JNIEnv* env, jclass, jbyteArray bytes) {
    jsize n = env->GetArrayLength(bytes);
    std::string s(static_cast<size_t>(n), '\0');
    if (n) env->GetByteArrayRegion(bytes, 0, n, reinterpret_cast<jbyte*>(&s[0]));
    return pel::jni::newString(env, s.c_str());
}

// The ad service's name of a network id, as its log lines name it.
JNIEXPORT jstring JNICALL Java_org_pelmora_test_Native_networkName(JNIEnv* env, jclass, jint id) {
    return env->NewStringUTF(QuiboAdServiceX::getNetworkName(id));
}

}  // extern "C"
