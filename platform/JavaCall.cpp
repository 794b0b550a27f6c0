/*
 * Runs static Java methods through the engine's bridge and reports whether the look-up succeeded,
 * not how the Java method fared.
 */
#include "platform/JavaCall.h"

#include "engine/services.h"

namespace java {

bool callVoid(const char* classPath, const char* name, const char* signature,
              std::initializer_list<std::int32_t> args) {
    engine::JniBridge& bridge = engine::jni();
    engine::JniBridge::MethodInfo info;
    if (!bridge.getStaticMethodInfo(info, classPath, name, signature)) return false;
    bridge.callStaticVoidMethod(info, args);
    // JNI's table of local references is limited, and a long-running native loop would fill it if
    // these were not released.
    bridge.deleteLocalRef(info);
    return true;
}

bool callString(const JavaMethod& m, std::string& out) {
    engine::JniBridge& bridge = engine::jni();
    engine::JniBridge::MethodInfo info;
    if (!bridge.getStaticMethodInfo(info, m.classPath, m.name, m.signature)) return false;
    out = bridge.callStaticStringMethod(info);
    bridge.deleteLocalRef(info);
    return true;
}

}  // namespace java
