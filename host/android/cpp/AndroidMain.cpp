// The native library's load hook on Android: the JNI bridge goes over the
// process's JavaVM, the host's classes are looked up here, where the app's
// class loader applies, links go to the host activity (behind its parental
// gate), then the entry hook makes the application.

#include <jni.h>

#include <string>
#include <vector>

#include "JavaLinkOpener.h"
#include "app/EntryHook.h"
#include "app/GameState.h"
#include "engine/jni_jvm.h"
#include "engine/services.h"
#include "platform/JavaNames.h"

namespace {

// Every class the game calls: the host activity and the ad SDK's bridge.
std::vector<std::string> hostClasses() {
    std::vector<std::string> paths{AppActivityClassName};
    for (const JavaMethod& m : java::kAllMethods) {
        bool known = false;
        for (const std::string& p : paths) known = known || p == m.classPath;
        if (!known) paths.emplace_back(m.classPath);
    }
    return paths;
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    static engine::JvmJniBridge bridge(vm);
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) env = nullptr;
    if (env) bridge.loadClasses(static_cast<JNIEnv*>(env), hostClasses());
    // Links go to the activity, which holds them at its parental gate.
    static androidhost::JavaLinkOpener links(static_cast<JNIEnv*>(env), bridge, AppActivityClassName);
    engine::Services services;
    services.jni = &bridge;
    services.url = &links;
    engine::installServices(services);
    velmoraMain();
    return JNI_VERSION_1_6;
}
