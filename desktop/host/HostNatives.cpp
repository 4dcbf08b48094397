// The host's natives of org.pelmora.engine.PelRenderer (bound by name when
// Java loads the library). nativeInit, the game's renderer-initialisation
// entry, lives with the game.
#include <jni.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GameHooks.h"
#include "Host.h"
#include "HostOptions.h"
#include "pel/base/Log.h"
#include "pel/services/Jni.h"

namespace {

std::unique_ptr<pel::host::Host> g_host;

std::vector<std::string> javaArgs(JNIEnv* env, jobjectArray args) {
    std::vector<std::string> out;
    if (!env || !args) return out;
    jsize n = env->GetArrayLength(args);
    for (jsize i = 0; i < n; ++i) {
        auto s = static_cast<jstring>(env->GetObjectArrayElement(args, i));
        if (auto text = pel::jni::toString(env, s)) out.push_back(*text);
        if (s) env->DeleteLocalRef(s);
    }
    return out;
}

void javaExit(JNIEnv* env, int status) {
    jclass system = env->FindClass("java/lang/System");
    jmethodID exitId = system ? env->GetStaticMethodID(system, "exit", "(I)V") : nullptr;
    if (exitId) env->CallStaticVoidMethod(system, exitId, jint(status));
    pel::jni::checkException(env, "System.exit");
    std::exit(status);  // not reached when Java exits
}

}  // namespace

extern "C" JNIEXPORT jintArray JNICALL Java_org_pelmora_engine_PelRenderer_nativeSetup(JNIEnv* env, jclass,
                                                                                       jobjectArray args) {
    pel::host::ParseResult parsed = pel::host::parseOptions(javaArgs(env, args));
    if (parsed.options.help) {
        std::fputs(pel::host::helpText(), stdout);
        std::fflush(stdout);
        javaExit(env, 0);
    }
    if (!parsed.errors.empty()) {
        for (const std::string& e : parsed.errors) std::fprintf(stderr, "pelmora: %s\n", e.c_str());
        std::fprintf(stderr, "%s\n", pel::host::usageLine().c_str());
        std::fflush(stderr);
        javaExit(env, 2);
    }
    g_host = std::make_unique<pel::host::Host>();
    if (!g_host->setup(parsed.options, pel::host::gameHooks())) {
        g_host.reset();
        return nullptr;
    }
    pel::Size s = g_host->frameSize();
    jint wh[2] = {jint(s.width), jint(s.height)};
    jintArray out = env->NewIntArray(2);
    if (out) env->SetIntArrayRegion(out, 0, 2, wh);
    return out;
}

extern "C" JNIEXPORT jint JNICALL Java_org_pelmora_engine_PelRenderer_nativeRun(JNIEnv*, jclass) {
    if (!g_host) {
        pel::log("host: nativeRun without a successful nativeSetup");
        return 1;
    }
    g_host->run();
    pel::log("host: %ld frames run", g_host->framesRun());
    const int status = g_host->exitStatus();
    // Java exits once the loop has returned (PelActivity).
    g_host->shutdownAtExit();
    g_host.reset();
    return status;
}

extern "C" JNIEXPORT jboolean JNICALL Java_org_pelmora_engine_PelRenderer_nativeCaptureFrame(JNIEnv* env, jclass,
                                                                                             jstring path) {
    auto p = pel::jni::toString(env, path);
    if (!p || p->empty()) {
        pel::log("host: frame capture without a path");
        return JNI_FALSE;
    }
    if (!g_host) {
        pel::log("host: no frame to capture for %s (the loop has stopped)", p->c_str());
        return JNI_FALSE;
    }
    return g_host->savePhoto(*p) ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT void JNICALL Java_org_pelmora_engine_PelRenderer_nativeExpectCapture(JNIEnv*, jclass) {
    if (g_host) g_host->expectPhoto();
}
