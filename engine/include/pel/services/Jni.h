// Access to the Java VM the library runs in.
//
// JNI_OnLoad hands the VM over with setJavaVM(). getEnv() finds the calling
// thread's environment, attaching the thread when it is not attached yet.
// getStaticMethodInfo() resolves a static method by class path ("a/b/C"), name
// and JNI signature. Without a VM every lookup answers "not found", so callers
// fall back to doing nothing. A Java exception left pending by a lookup or a
// call is cleared and logged here, never left for the next JNI call.
//
// Strings cross as UTF-8 (real UTF-8, not JNI's modified form): characters
// outside the BMP survive the trip both ways.
#pragma once

#include <jni.h>

#include <functional>
#include <optional>
#include <string>

namespace pel::jni {

void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();

// The current thread's environment, or nullptr without a VM (or when attaching
// fails). Threads attached here are detached when they exit.
JNIEnv* getEnv();

struct MethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;     // a local reference: delete it after the call
    jmethodID methodID = nullptr;
};

// False when there is no VM, the class or the method is missing or the
// signature does not match; any exception this raised is cleared and logged.
bool getStaticMethodInfo(MethodInfo& info, const char* classPath, const char* methodName,
                         const char* signature);

// Clears and logs a pending exception; true when there was one. `context`
// names the call in the log line.
bool checkException(JNIEnv* env, const char* context);

// New local Java string from UTF-8 text; nullptr for a null text.
jstring newString(JNIEnv* env, const char* utf8);
// UTF-8 text of a Java string; nullopt for a null reference (absent).
std::optional<std::string> toString(JNIEnv* env, jstring str);
void deleteLocalRef(JNIEnv* env, jobject ref);

// Conversions used by the above, exposed for tests.
std::u16string utf8ToUtf16(const std::string& utf8);   // invalid bytes -> U+FFFD
std::string utf16ToUtf8(const std::u16string& utf16);  // lone surrogates -> U+FFFD

// Observer of every static-method lookup (class, method, signature, found);
// tests use it to check what a bridge asked for. Pass nullptr to remove.
using LookupObserver =
    std::function<void(const char* classPath, const char* method, const char* signature, bool found)>;
void setLookupObserver(LookupObserver observer);

}  // namespace pel::jni
