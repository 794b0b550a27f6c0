#pragma once
// The JNI bridge over a real Java VM. Static methods are looked up with
// FindClass / GetStaticMethodID; a failed look-up clears the pending
// exception and answers false. Java exceptions thrown by a called method are
// cleared too (one log line), so the game never runs with one pending.

#include <jni.h>

#include "engine/services.h"

namespace engine {

class JvmJniBridge : public JniBridge {
public:
    // For the thread that owns `env` only.
    explicit JvmJniBridge(JNIEnv* env);
    // Fetches the calling thread's env on every call, attaching it when needed.
    explicit JvmJniBridge(JavaVM* vm);

    bool getStaticMethodInfo(MethodInfo& info, const std::string& classPath, const std::string& name,
                             const std::string& signature) override;
    void callStaticVoidMethod(const MethodInfo& info, std::initializer_list<std::int32_t> args) override;
    std::string callStaticStringMethod(const MethodInfo& info) override;
    void deleteLocalRef(MethodInfo& info) override;

    // The env calls go through (null when the thread cannot be attached).
    JNIEnv* env() const;

private:
    JNIEnv* env_ = nullptr;
    JavaVM* vm_ = nullptr;
};

}  // namespace engine
