// The JNI bridge of C++ stand-ins.

#include "engine/jni_registry.h"

namespace engine {

void JniRegistry::registerVoid(const std::string& classPath, const std::string& name,
                               const std::string& signature, VoidFn fn) {
    entries_[Key(classPath, name, signature)].voidFn = std::move(fn);
}

void JniRegistry::registerString(const std::string& classPath, const std::string& name,
                                 const std::string& signature, StringFn fn) {
    entries_[Key(classPath, name, signature)].stringFn = std::move(fn);
}

void JniRegistry::clear() {
    entries_.clear();
    lookups_.clear();
    calls_.clear();
    liveRefs_ = 0;
}

bool JniRegistry::getStaticMethodInfo(MethodInfo& info, const std::string& classPath, const std::string& name,
                                      const std::string& signature) {
    // Starts from empty handles, so after a failed look-up methodId is null and the call methods
    // return at once.
    info = MethodInfo{};
    info.classPath = classPath;
    info.name = name;
    info.signature = signature;
    auto it = entries_.find(Key(classPath, name, signature));
    const bool found = it != entries_.end();
    if (found) {
        // Stand-in handles: non-null, as a real class reference and method id would be.
        info.classRef = &it->second;
        // The address only serves as a non-null mark. The call methods search by key again instead
        // of following it, so an info kept across clear() finds no entry and calls nothing.
        info.methodId = &it->second;
        ++liveRefs_;
    }
    const Lookup lookup{classPath, name, signature, found};
    if (keepRecords) lookups_.push_back(lookup);
    if (onLookup) onLookup(lookup);
    return found;
}

void JniRegistry::callStaticVoidMethod(const MethodInfo& info, std::initializer_list<std::int32_t> args) {
    if (!info.methodId) return;  // a failed look-up: nothing to call
    const std::vector<std::int32_t> values(args);
    // Recorded before the search, so the call is kept even when the entry has gone or holds no
    // void function.
    if (keepRecords) calls_.push_back({info.classPath, info.name, info.signature, values});
    auto it = entries_.find(Key(info.classPath, info.name, info.signature));
    if (it == entries_.end() || !it->second.voidFn) return;
    // A copy: the stand-in may register or clear entries.
    const VoidFn fn = it->second.voidFn;
    fn(values);
}

std::string JniRegistry::callStaticStringMethod(const MethodInfo& info) {
    if (!info.methodId) return {};
    if (keepRecords) calls_.push_back({info.classPath, info.name, info.signature, {}});
    auto it = entries_.find(Key(info.classPath, info.name, info.signature));
    if (it == entries_.end() || !it->second.stringFn) return {};
    // Copied for the same reason as in callStaticVoidMethod.
    const StringFn fn = it->second.stringFn;
    return fn();
}

void JniRegistry::deleteLocalRef(MethodInfo& info) {
    if (!info.classRef) return;
    // A null classRef makes a second release do nothing, so each found look-up is counted down
    // once. methodId stays set, so the info can still be called.
    info.classRef = nullptr;
    --liveRefs_;
}

}  // namespace engine
