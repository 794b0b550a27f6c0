#pragma once
// The JNI bridge when no JVM is attached: static "Java" methods answered by
// registered C++ stand-ins (desktop ad simulator, tests). Looking up a method
// that is not registered fails harmlessly, like a missing Java method.

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/services.h"

namespace engine {

class JniRegistry : public JniBridge {
public:
    using VoidFn = std::function<void(const std::vector<std::int32_t>& args)>;
    using StringFn = std::function<std::string()>;

    void registerVoid(const std::string& classPath, const std::string& name, const std::string& signature,
                      VoidFn fn);
    void registerString(const std::string& classPath, const std::string& name, const std::string& signature,
                        StringFn fn);
    void clear();

    // Every look-up, in order, with whether it was found; and every call.
    struct Lookup {
        std::string classPath, name, signature;
        bool found;
    };
    struct Call {
        std::string classPath, name, signature;
        std::vector<std::int32_t> args;
    };
    const std::vector<Lookup>& lookups() const { return lookups_; }
    const std::vector<Call>& calls() const { return calls_; }
    // Outstanding class references (look-ups not yet released).
    int liveLocalRefs() const { return liveRefs_; }
    // Called after each look-up (the trace's "jni" event).
    std::function<void(const Lookup&)> onLookup;
    // False: look-ups and calls are not kept (onLookup still hears of each),
    // so a long run stays flat in memory.
    bool keepRecords = true;

    bool getStaticMethodInfo(MethodInfo& info, const std::string& classPath, const std::string& name,
                             const std::string& signature) override;
    void callStaticVoidMethod(const MethodInfo& info, std::initializer_list<std::int32_t> args) override;
    std::string callStaticStringMethod(const MethodInfo& info) override;
    void deleteLocalRef(MethodInfo& info) override;

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    struct Entry {
        VoidFn voidFn;
        StringFn stringFn;
    };
    std::map<Key, Entry> entries_;
    std::vector<Lookup> lookups_;
    std::vector<Call> calls_;
    int liveRefs_ = 0;
};

}  // namespace engine
