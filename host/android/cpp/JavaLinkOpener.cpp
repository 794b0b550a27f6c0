/*
 * Hands links to a static Java method. The constructor resolves class and method once; openUrl()
 * checks the text and calls with the current thread's env. class_ and method_ end up both set or
 * both null, so testing method_ is enough.
 */
#include "JavaLinkOpener.h"

namespace androidhost {

JavaLinkOpener::JavaLinkOpener(JNIEnv* env, const engine::JvmJniBridge& bridge,
                               const std::string& activityClass)
    : bridge_(bridge) {
    jclass local = env ? env->FindClass(activityClass.c_str()) : nullptr;
    if (local) method_ = env->GetStaticMethodID(local, kOpenLinkMethod, kOpenLinkSignature);
    // A failed lookup leaves an exception pending, which must go before further JNI calls.
    if (env && env->ExceptionCheck()) env->ExceptionClear();
    if (local && method_) class_ = static_cast<jclass>(env->NewGlobalRef(local));
    if (local) env->DeleteLocalRef(local);
    if (!class_) {
        method_ = nullptr;
        engine::logTag(engine::LogLevel::Warning, "url", "no %s.%s%s: links will not open",
                       activityClass.c_str(), kOpenLinkMethod, kOpenLinkSignature);
    }
}

JavaLinkOpener::~JavaLinkOpener() {
    if (!class_) return;
    if (JNIEnv* env = bridge_.env()) env->DeleteGlobalRef(class_);
}

void JavaLinkOpener::openUrl(const std::string& url) {
    for (const char c : url) {
        // Bytes from 0x80 up fail either way: negative where char is signed, above 0x7f where it
        // is not. Spaces are refused too.
        if (c <= 0x20 || c >= 0x7f) {
            engine::logTag(engine::LogLevel::Warning, "url",
                           "not opening a link that is not printable ASCII");
            return;
        }
    }
    JNIEnv* env = method_ ? bridge_.env() : nullptr;
    if (!env) return;
    jstring text = env->NewStringUTF(url.c_str());
    if (text) env->CallStaticVoidMethod(class_, method_, text);
    // Also clears the exception of a failed NewStringUTF.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        engine::logTag(engine::LogLevel::Warning, "url", "opening '%s' threw in Java", url.c_str());
    }
    if (text) env->DeleteLocalRef(text);
}

}  // namespace androidhost
