#pragma once
// Shared by the shell, menus and framework tests: stand-ins for every Java
// method the game calls, counts of the calls made, and a fresh global state.

#include <string>
#include <vector>

#include "engine/headless.h"
#include "game_state_support.h"
#include "platform/JavaNames.h"

namespace shelltest {

// Answers every Java method of the game with a C++ stand-in that does
// nothing (the string ones answer "NO").
inline void registerJavaStandIns(engine::JniRegistry& jni) {
    for (const JavaMethod& m : java::kAllMethods) {
        if (m.returnsString) {
            jni.registerString(m.classPath, m.name, m.signature, [] { return std::string("NO"); });
        } else {
            jni.registerVoid(m.classPath, m.name, m.signature, [](const std::vector<std::int32_t>&) {});
        }
    }
}

// Calls made to `method` so far.
inline int callCount(const engine::JniRegistry& jni, const JavaMethod& method) {
    int n = 0;
    for (const auto& c : jni.calls()) n += (c.classPath == method.classPath && c.name == method.name);
    return n;
}

// Names of the calls made so far, in order.
inline std::vector<std::string> callNames(const engine::JniRegistry& jni) {
    std::vector<std::string> names;
    for (const auto& c : jni.calls()) names.push_back(c.name);
    return names;
}

// The reset every game test shares (game_state_support.h), reached here as
// shelltest::resetGameState by the tests that include this header.
using gametest::resetGameState;

// Number of scene changes recorded to the layer class `name`.
inline int sceneChangesTo(engine::headless::Harness& h, const std::string& name) {
    int n = 0;
    for (const auto& e : h.recorder().ofKind("scene")) n += (e.get("name") == name);
    return n;
}

// Whether the running scene's root layer is `name`.
inline bool showing(engine::headless::Harness& h, const std::string& name) {
    engine::Scene* scene = h.scene();
    if (!scene) return false;
    for (const auto& child : scene->getChildren()) {
        if (child->getName() == name) return true;
    }
    return false;
}

}  // namespace shelltest
