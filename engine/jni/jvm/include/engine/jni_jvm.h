#pragma once
// The JNI bridge over a real Java VM. Static methods are looked up with
// FindClass / GetStaticMethodID; a failed look-up clears the pending
// exception and answers false. Java exceptions thrown by a called method are
// cleared too (one log line), so the game never runs with one pending.
//
// FindClass searches the class loader of the Java code that called into the
// native side; on a thread the native side attached itself there is none,
// and the system class loader does not know the app's classes. So the host's
// classes are looked up once, where their loader applies (JNI_OnLoad), and
// kept as global references that every thread can use.

#include <jni.h>

#include <map>
#include <string>
#include <vector>

#include "engine/services.h"

namespace engine {

class JvmJniBridge : public JniBridge {
public:
    // For the thread that owns `env` only.
    explicit JvmJniBridge(JNIEnv* env);
    // Fetches the calling thread's env on every call, attaching it when needed.
    explicit JvmJniBridge(JavaVM* vm);
    ~JvmJniBridge() override;
    JvmJniBridge(const JvmJniBridge&) = delete;
    JvmJniBridge& operator=(const JvmJniBridge&) = delete;

    // Looks these classes up with `env` and keeps global references to them;
    // later look-ups of these class paths, from any thread, use them. Call it
    // once, from JNI_OnLoad (or code called from the app's Java side), before
    // other threads use the bridge. A class not found is left out and leaves
    // no pending exception: its methods then fail to look up, as before.
    void loadClasses(JNIEnv* env, const std::vector<std::string>& classPaths);
    // Whether loadClasses found and kept this class.
    bool hasClass(const std::string& classPath) const { return classes_.count(classPath) != 0; }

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
    std::map<std::string, jclass> classes_;  // global references
};

}  // namespace engine
