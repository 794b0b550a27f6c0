#pragma once
// One static Java call through the engine's JNI bridge: look the method up,
// call it, release the local class reference. A failed look-up makes no call
// (the bridge leaves no pending Java exception behind).

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/JavaNames.h"

namespace java {

// Returns whether the method was found (and so called).
bool callVoid(const char* classPath, const char* name, const char* signature,
              std::initializer_list<std::int32_t> args = {});
inline bool callVoid(const JavaMethod& m, std::initializer_list<std::int32_t> args = {}) {
    return callVoid(m.classPath, m.name, m.signature, args);
}

// A "()Ljava/lang/String;" method. Returns false, leaving `out` untouched,
// when the method was not found.
bool callString(const JavaMethod& m, std::string& out);

}  // namespace java
