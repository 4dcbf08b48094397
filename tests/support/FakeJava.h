// A Java side in the test process: a JavaVM whose environment serves the
// static-method calls the bridges make. Each method the test declares
// exists (the others are missing, as on a device without them); every call
// is recorded as "Class.method(args)" with the class's last path element and
// texts quoted, as the JVM suite's recording doubles write it. A declared
// method answers its set value: an int, a bool or a text (null when none).
//
//   testsupport::FakeJava java;          // installed as the VM while alive
//   java.answerInt("com/rezarider/AdNetworks/AdsHandler", "NetworkIsPresent", 2);
//   java.declare("org/pelmora/engine/PelActivity", "openURL");
//   ... java.calls() ...
//
// Game thread only; the VM is removed when the object goes away (one made
// while another is alive stands in for it until then).
#pragma once

#include <jni.h>

#include <cstdarg>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pel/services/Jni.h"

namespace testsupport {

class FakeJava {
public:
    FakeJava() {
        std::memset(&vmTable_, 0, sizeof vmTable_);
        vmTable_.GetEnv = &FakeJava::getEnv;
        vmTable_.AttachCurrentThread = &FakeJava::attach;
        vmTable_.DetachCurrentThread = &FakeJava::detach;
        vm_.functions = &vmTable_;
        std::memset(&envTable_, 0, sizeof envTable_);
        envTable_.FindClass = &FakeJava::findClass;
        envTable_.GetStaticMethodID = &FakeJava::getStaticMethodID;
        envTable_.DeleteLocalRef = &FakeJava::deleteLocalRef;
        envTable_.ExceptionCheck = &FakeJava::exceptionCheck;
        envTable_.ExceptionOccurred = &FakeJava::exceptionOccurred;
        envTable_.ExceptionClear = &FakeJava::exceptionClear;
        envTable_.NewString = &FakeJava::newString;
        envTable_.GetStringLength = &FakeJava::getStringLength;
        envTable_.GetStringRegion = &FakeJava::getStringRegion;
        envTable_.CallStaticVoidMethod = &FakeJava::callVoid;
        envTable_.CallStaticBooleanMethod = &FakeJava::callBool;
        envTable_.CallStaticIntMethod = &FakeJava::callInt;
        envTable_.CallStaticObjectMethod = &FakeJava::callObject;
        // jni.h's C++ wrappers go through the va_list forms.
        envTable_.CallStaticVoidMethodV = &FakeJava::callVoidV;
        envTable_.CallStaticBooleanMethodV = &FakeJava::callBoolV;
        envTable_.CallStaticIntMethodV = &FakeJava::callIntV;
        envTable_.CallStaticObjectMethodV = &FakeJava::callObjectV;
        env_.functions = &envTable_;
        previous_ = s_current;
        previousVm_ = pel::jni::getJavaVM();
        s_current = this;
        pel::jni::setJavaVM(&vm_);
    }
    // Puts back the Java side this one replaced (or none).
    ~FakeJava() {
        pel::jni::setJavaVM(previousVm_);
        s_current = previous_;
    }
    FakeJava(const FakeJava&) = delete;
    FakeJava& operator=(const FakeJava&) = delete;

    // The method exists (answering false, 0 or null).
    void declare(const std::string& classPath, const std::string& method) { methods_[key(classPath, method)]; }
    void answerInt(const std::string& classPath, const std::string& method, int v) {
        methods_[key(classPath, method)].intValue = v;
    }
    void answerBool(const std::string& classPath, const std::string& method, bool v) {
        methods_[key(classPath, method)].intValue = v ? 1 : 0;
    }
    void answerText(const std::string& classPath, const std::string& method, std::optional<std::string> v) {
        methods_[key(classPath, method)].text = std::move(v);
    }
    // Named packages answer true to "isApplicationInstalled" (both classes).
    void setInstalled(std::set<std::string> packages) { installed_ = std::move(packages); }

    // Every call so far, oldest first; clearCalls() forgets them.
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    size_t count(const std::string& call) const {
        size_t n = 0;
        for (const std::string& c : calls_) n += c == call;
        return n;
    }
    // Calls that start with `prefix` ("AdsHandler.GASendEvent").
    std::vector<std::string> callsOf(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& c : calls_)
            if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
        return out;
    }
    // Java strings handed out and not yet deleted (a leak shows here).
    size_t liveStrings() const { return strings_.size(); }

private:
    struct Method {
        std::string classPath, name, signature;
        int intValue = 0;
        std::optional<std::string> text;
    };
    struct FakeClass {
        std::string path;
    };
    struct FakeString {
        std::u16string chars;
    };

    static std::string key(const std::string& c, const std::string& m) { return c + "#" + m; }
    static std::string shortName(const std::string& classPath) {
        size_t slash = classPath.rfind('/');
        return slash == std::string::npos ? classPath : classPath.substr(slash + 1);
    }

    static jint JNICALL getEnv(JavaVM*, void** env, jint) {
        *env = &s_current->env_;
        return JNI_OK;
    }
    static jint JNICALL attach(JavaVM*, void** env, void*) {
        *env = &s_current->env_;
        return JNI_OK;
    }
    static jint JNICALL detach(JavaVM*) { return JNI_OK; }

    static jclass JNICALL findClass(JNIEnv*, const char* name) {
        FakeJava* j = s_current;
        for (auto& [k, m] : j->methods_) {
            if (k.compare(0, std::strlen(name) + 1, std::string(name) + "#") == 0) {
                auto& cls = j->classes_[name];
                if (!cls) cls = std::make_unique<FakeClass>(FakeClass{name});
                return reinterpret_cast<jclass>(cls.get());
            }
        }
        return nullptr;
    }
    static jmethodID JNICALL getStaticMethodID(JNIEnv*, jclass cls, const char* name, const char* sig) {
        FakeJava* j = s_current;
        auto* c = reinterpret_cast<FakeClass*>(cls);
        auto it = j->methods_.find(key(c->path, name));
        if (it == j->methods_.end()) return nullptr;
        it->second.classPath = c->path;
        it->second.name = name;
        it->second.signature = sig;
        return reinterpret_cast<jmethodID>(&it->second);
    }
    static void JNICALL deleteLocalRef(JNIEnv*, jobject ref) {
        FakeJava* j = s_current;
        auto* s = reinterpret_cast<FakeString*>(ref);
        for (auto it = j->strings_.begin(); it != j->strings_.end(); ++it) {
            if (it->get() == s) {
                j->strings_.erase(it);
                return;
            }
        }
    }
    static jboolean JNICALL exceptionCheck(JNIEnv*) { return JNI_FALSE; }
    static jthrowable JNICALL exceptionOccurred(JNIEnv*) { return nullptr; }
    static void JNICALL exceptionClear(JNIEnv*) {}
    static jstring JNICALL newString(JNIEnv*, const jchar* chars, jsize len) {
        FakeJava* j = s_current;
        j->strings_.push_back(std::make_unique<FakeString>(
            FakeString{std::u16string(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(len))}));
        return reinterpret_cast<jstring>(j->strings_.back().get());
    }
    static jsize JNICALL getStringLength(JNIEnv*, jstring s) {
        return static_cast<jsize>(reinterpret_cast<FakeString*>(s)->chars.size());
    }
    static void JNICALL getStringRegion(JNIEnv*, jstring s, jsize start, jsize len, jchar* buf) {
        std::memcpy(buf, reinterpret_cast<FakeString*>(s)->chars.data() + start,
                    sizeof(jchar) * static_cast<size_t>(len));
    }

    // Records the call from the signature's argument list; returns the method.
    static Method& record(jmethodID id, va_list ap) {
        FakeJava* j = s_current;
        auto* m = reinterpret_cast<Method*>(id);
        std::string call = shortName(m->classPath) + "." + m->name + "(";
        const std::string& sig = m->signature;
        bool first = true;
        std::string package;
        for (size_t i = 1; i < sig.size() && sig[i] != ')'; ++i) {
            if (!first) call += ',';
            first = false;
            if (sig[i] == 'I' || sig[i] == 'Z') {
                call += std::to_string(va_arg(ap, int));
            } else if (sig[i] == 'J') {
                call += std::to_string(va_arg(ap, jlong)) + "L";
            } else if (sig[i] == 'L') {
                size_t end = sig.find(';', i);
                auto* s = reinterpret_cast<FakeString*>(va_arg(ap, jstring));
                if (!s) {
                    call += "null";
                } else {
                    std::string text = pel::jni::utf16ToUtf8(s->chars);
                    call += "\"" + text + "\"";
                    package = text;
                }
                i = end;
            }
        }
        call += ")";
        j->calls_.push_back(call);
        if (m->name == "isApplicationInstalled") m->intValue = j->installed_.count(package) ? 1 : 0;
        return *m;
    }
    static void JNICALL callVoidV(JNIEnv*, jclass, jmethodID id, va_list ap) { record(id, ap); }
    static jboolean JNICALL callBoolV(JNIEnv*, jclass, jmethodID id, va_list ap) {
        return record(id, ap).intValue ? JNI_TRUE : JNI_FALSE;
    }
    static jint JNICALL callIntV(JNIEnv*, jclass, jmethodID id, va_list ap) { return record(id, ap).intValue; }
    static jobject JNICALL callObjectV(JNIEnv* env, jclass, jmethodID id, va_list ap) {
        Method& m = record(id, ap);
        if (!m.text) return nullptr;
        std::u16string u = pel::jni::utf8ToUtf16(*m.text);
        return newString(env, reinterpret_cast<const jchar*>(u.data()), static_cast<jsize>(u.size()));
    }
    static void JNICALL callVoid(JNIEnv* env, jclass c, jmethodID id, ...) {
        va_list ap;
        va_start(ap, id);
        callVoidV(env, c, id, ap);
        va_end(ap);
    }
    static jboolean JNICALL callBool(JNIEnv* env, jclass c, jmethodID id, ...) {
        va_list ap;
        va_start(ap, id);
        jboolean r = callBoolV(env, c, id, ap);
        va_end(ap);
        return r;
    }
    static jint JNICALL callInt(JNIEnv* env, jclass c, jmethodID id, ...) {
        va_list ap;
        va_start(ap, id);
        jint r = callIntV(env, c, id, ap);
        va_end(ap);
        return r;
    }
    static jobject JNICALL callObject(JNIEnv* env, jclass c, jmethodID id, ...) {
        va_list ap;
        va_start(ap, id);
        jobject r = callObjectV(env, c, id, ap);
        va_end(ap);
        return r;
    }

    static inline FakeJava* s_current = nullptr;
    FakeJava* previous_ = nullptr;
    JavaVM* previousVm_ = nullptr;
    JavaVM vm_{};
    JNIInvokeInterface_ vmTable_{};
    JNIEnv env_{};
    JNINativeInterface_ envTable_{};
    std::map<std::string, Method> methods_;
    std::map<std::string, std::unique_ptr<FakeClass>> classes_;
    std::vector<std::unique_ptr<FakeString>> strings_;
    std::vector<std::string> calls_;
    std::set<std::string> installed_;
};

}  // namespace testsupport
