#include "pel/services/Jni.h"

#include <atomic>

#include "pel/base/Log.h"

namespace pel::jni {

namespace {

std::atomic<JavaVM*> g_vm{nullptr};
LookupObserver g_observer;

// Detaches a thread that getEnv() attached, when that thread ends.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

void notify(const char* cls, const char* method, const char* sig, bool found) {
    if (g_observer) g_observer(cls, method, sig, found);
}

}  // namespace

void setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* getJavaVM() { return g_vm.load(); }

JNIEnv* getEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) {
        log("jni: GetEnv failed (%d)", static_cast<int>(rc));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("jni: could not attach the current thread");
        return nullptr;
    }
    t_attached.vm = vm;
    return env;
}

bool checkException(JNIEnv* env, const char* context) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable ex = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = "(no description)";
    if (ex) {
        jclass cls = env->GetObjectClass(ex);
        jmethodID toStr = cls ? env->GetMethodID(cls, "toString", "()Ljava/lang/String;") : nullptr;
        if (toStr) {
            auto s = static_cast<jstring>(env->CallObjectMethod(ex, toStr));
            if (env->ExceptionCheck()) {
                env->ExceptionClear();
            } else if (auto t = toString(env, s)) {
                text = *t;
            }
            if (s) env->DeleteLocalRef(s);
        } else if (env->ExceptionCheck()) {
            env->ExceptionClear();
        }
        if (cls) env->DeleteLocalRef(cls);
        env->DeleteLocalRef(ex);
    }
    log("jni: Java exception in %s: %s", context ? context : "?", text.c_str());
    return true;
}

bool getStaticMethodInfo(MethodInfo& info, const char* classPath, const char* methodName,
                         const char* signature) {
    info = MethodInfo{};
    if (!classPath || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) {
        notify(classPath, methodName, signature, false);
        return false;
    }
    // Never enter a lookup with someone else's exception pending.
    checkException(env, "an earlier call");
    jclass cls = env->FindClass(classPath);
    if (!cls) {
        checkException(env, classPath);
        log("jni: class %s not found", classPath);
        notify(classPath, methodName, signature, false);
        return false;
    }
    jmethodID mid = env->GetStaticMethodID(cls, methodName, signature);
    if (!mid) {
        checkException(env, methodName);
        log("jni: static method %s.%s%s not found", classPath, methodName, signature);
        env->DeleteLocalRef(cls);
        notify(classPath, methodName, signature, false);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = mid;
    notify(classPath, methodName, signature, true);
    return true;
}

std::u16string utf8ToUtf16(const std::string& in) {
    std::u16string out;
    out.reserve(in.size());
    const auto* s = reinterpret_cast<const unsigned char*>(in.data());
    size_t n = in.size(), i = 0;
    auto cont = [&](size_t k) { return k < n && (s[k] & 0xC0) == 0x80; };
    while (i < n) {
        unsigned char c = s[i];
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c <= 0xDF && cont(i + 1)) {
            cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF && cont(i + 1) && cont(i + 2)) {
            cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
            len = 3;
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        } else if (c >= 0xF0 && c <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) |
                 (s[i + 3] & 0x3Fu);
            len = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& in) {
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char32_t cp = in[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
            in[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

jstring newString(JNIEnv* env, const char* utf8) {
    if (!env || !utf8) return nullptr;
    std::u16string u = utf8ToUtf16(utf8);
    jstring s = env->NewString(reinterpret_cast<const jchar*>(u.data()), static_cast<jsize>(u.size()));
    if (!s) checkException(env, "NewString");
    return s;
}

std::optional<std::string> toString(JNIEnv* env, jstring str) {
    if (!env || !str) return std::nullopt;
    jsize len = env->GetStringLength(str);
    std::u16string u(static_cast<size_t>(len), u'\0');
    if (len > 0) env->GetStringRegion(str, 0, len, reinterpret_cast<jchar*>(&u[0]));
    if (checkException(env, "GetStringRegion")) return std::nullopt;
    return utf16ToUtf8(u);
}

void deleteLocalRef(JNIEnv* env, jobject ref) {
    if (env && ref) env->DeleteLocalRef(ref);
}

void setLookupObserver(LookupObserver observer) { g_observer = std::move(observer); }

}  // namespace pel::jni
