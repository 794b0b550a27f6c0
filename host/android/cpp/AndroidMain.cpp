// The native library's load hook on Android: the JNI bridge goes over the
// process's JavaVM, then the entry hook makes the application.

#include <jni.h>

#include "app/EntryHook.h"
#include "engine/jni_jvm.h"
#include "engine/services.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    static engine::JvmJniBridge bridge(vm);
    engine::Services services;
    services.jni = &bridge;
    engine::installServices(services);
    velmoraMain();
    return JNI_VERSION_1_6;
}
