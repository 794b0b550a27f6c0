/*
 * Runs static Java methods through JNI: a look-up resolves class and method into a MethodInfo, the
 * call methods use the handles in it, and deleteLocalRef releases the class reference. A bridge
 * made from an env uses just that env, while one made from a VM asks for the calling thread's env
 * at each look-up. The look-up stores that env in the MethodInfo, and calls and release go through
 * it, so all three have to happen on the same thread. Steps that can throw are followed by
 * clearException, because JNI permits very few calls while an exception is pending.
 */
#include "engine/jni_jvm.h"

#include <vector>

namespace engine {

namespace {

// Clears a pending exception; returns whether there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

void reportThrown(const JniBridge::MethodInfo& info) {
    logTag(LogLevel::Warning, "jni", "%s.%s%s threw; the exception was cleared", info.classPath.c_str(),
           info.name.c_str(), info.signature.c_str());
}

}  // namespace

JvmJniBridge::JvmJniBridge(JNIEnv* env) : env_(env) {}
JvmJniBridge::JvmJniBridge(JavaVM* vm) : vm_(vm) {}

JvmJniBridge::~JvmJniBridge() {
    if (classes_.empty()) return;
    // Only a thread that is attached already; one that is not leaves the
    // references to the VM, which frees them with the process.
    JNIEnv* e = env_;
    if (!e && vm_) {
        void* attached = nullptr;
        // GetEnv only reports an existing attachment; unlike env(), this path does not attach the
        // thread.
        if (vm_->GetEnv(&attached, JNI_VERSION_1_6) == JNI_OK) e = static_cast<JNIEnv*>(attached);
    }
    if (!e) return;
    for (auto& entry : classes_) e->DeleteGlobalRef(entry.second);
}

void JvmJniBridge::loadClasses(JNIEnv* e, const std::vector<std::string>& classPaths) {
    if (!e) return;
    for (const std::string& path : classPaths) {
        // A path that is listed twice, or was loaded earlier, keeps its first global reference;
        // emplace would not store a second one, which would then leak.
        if (classes_.count(path)) continue;
        jclass local = e->FindClass(path.c_str());
        if (clearException(e) || !local) {
            if (local) e->DeleteLocalRef(local);
            continue;
        }
        auto global = static_cast<jclass>(e->NewGlobalRef(local));
        // The global reference keeps the class alive by itself. Releasing the local one in each
        // round keeps a long list from filling the local reference table.
        e->DeleteLocalRef(local);
        if (clearException(e) || !global) continue;
        classes_.emplace(path, global);
    }
}

JNIEnv* JvmJniBridge::env() const {
    if (env_) return env_;
    if (!vm_) return nullptr;
    void* env = nullptr;
    jint rc = vm_->GetEnv(&env, JNI_VERSION_1_6);
    // A detached thread is attached here and the attach fills env. rc still holds JNI_EDETACHED
    // afterwards, which is why the next test lets that value through.
    if (rc == JNI_EDETACHED && vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    if (rc != JNI_OK && rc != JNI_EDETACHED) return nullptr;
    return static_cast<JNIEnv*>(env);
}

bool JvmJniBridge::getStaticMethodInfo(MethodInfo& info, const std::string& classPath,
                                       const std::string& name, const std::string& signature) {
    JNIEnv* e = env();
    if (!e) return false;
    // A local reference either way, so that deleteLocalRef releases it alike.
    auto kept = classes_.find(classPath);
    jclass cls = kept != classes_.end() ? static_cast<jclass>(e->NewLocalRef(kept->second))
                                        : e->FindClass(classPath.c_str());
    if (clearException(e) || !cls) {
        if (cls) e->DeleteLocalRef(cls);
        return false;
    }
    jmethodID method = e->GetStaticMethodID(cls, name.c_str(), signature.c_str());
    if (clearException(e) || !method) {
        e->DeleteLocalRef(cls);
        return false;
    }
    // info is written only once both handles are valid; after a failure it still holds what the
    // caller passed in.
    info.env = e;
    info.classRef = cls;
    info.methodId = method;
    info.classPath = classPath;
    info.name = name;
    info.signature = signature;
    return true;
}

void JvmJniBridge::callStaticVoidMethod(const MethodInfo& info, std::initializer_list<std::int32_t> args) {
    auto* e = static_cast<JNIEnv*>(info.env);
    if (!e || !info.classRef || !info.methodId) return;
    // At least one slot, so that the array is never empty; unused slots are 0.
    std::vector<jvalue> values(args.size() + 1);
    std::size_t i = 0;
    // Each value goes into the int member of its jvalue, so the Java signature must take ints
    // only, such as (II)V for two arguments.
    for (std::int32_t a : args) values[i++].i = a;
    e->CallStaticVoidMethodA(static_cast<jclass>(info.classRef), static_cast<jmethodID>(info.methodId),
                             values.data());
    if (clearException(e)) reportThrown(info);
}

std::string JvmJniBridge::callStaticStringMethod(const MethodInfo& info) {
    auto* e = static_cast<JNIEnv*>(info.env);
    if (!e || !info.classRef || !info.methodId) return {};
    jobject result =
        e->CallStaticObjectMethod(static_cast<jclass>(info.classRef), static_cast<jmethodID>(info.methodId));
    if (clearException(e)) {
        reportThrown(info);
        return {};
    }
    // A Java null becomes an empty string, the same answer as a failed look-up or a thrown
    // exception.
    if (!result) return {};
    std::string text;
    auto str = static_cast<jstring>(result);
    const char* chars = e->GetStringUTFChars(str, nullptr);
    if (!clearException(e) && chars) {  // an exception here is out of memory
        text = chars;
        e->ReleaseStringUTFChars(str, chars);
    }
    e->DeleteLocalRef(result);
    return text;
}

void JvmJniBridge::deleteLocalRef(MethodInfo& info) {
    auto* e = static_cast<JNIEnv*>(info.env);
    if (e && info.classRef) e->DeleteLocalRef(static_cast<jclass>(info.classRef));
    // With classRef null a second release does nothing, and the call methods refuse this info from
    // now on.
    info.classRef = nullptr;
}

}  // namespace engine
