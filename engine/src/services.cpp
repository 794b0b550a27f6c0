// The service registry and its silent defaults, logging and random numbers.
//
// Index: silent defaults; registry; logging; random.

#include "engine/services.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace engine {
namespace {

// ---- silent defaults ------------------------------------------------------------

class NullAudio : public AudioEngine {
public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() const override { return false; }
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
};

// Keeps settings in a map for the life of the process, nothing on disk. The caller's default is
// returned only for a key never set, so a stored false wins over a default of true.
class MemorySettings : public SettingsStore {
public:
    bool getBool(const std::string& key, bool defaultValue) override {
        auto it = values_.find(key);
        return it == values_.end() ? defaultValue : it->second;
    }
    void setBool(const std::string& key, bool value) override { values_[key] = value; }
    void clear() { values_.clear(); }

private:
    std::map<std::string, bool> values_;
};

// No Java side: every look-up fails, as a missing method would.
class NoJavaBridge : public JniBridge {
public:
    bool getStaticMethodInfo(MethodInfo& info, const std::string& classPath, const std::string& name,
                             const std::string& signature) override {
        // Resetting first drops whatever references a reused info still held, while the names are
        // filled in even though the look-up fails.
        info = MethodInfo{};
        info.classPath = classPath;
        info.name = name;
        info.signature = signature;
        return false;
    }
    void callStaticVoidMethod(const MethodInfo&, std::initializer_list<std::int32_t>) override {}
    std::string callStaticStringMethod(const MethodInfo&) override { return {}; }
    // No reference was ever taken here, so clearing the pointer is the whole release.
    void deleteLocalRef(MethodInfo& info) override { info.classRef = nullptr; }
};

class NoUrlOpener : public UrlOpener {
public:
    void openUrl(const std::string&) override {}
};

class StderrLogger : public Logger {
public:
    void write(LogLevel level, const std::string& tag, const std::string& text) override {
        static const char* const kLevels[] = {"D", "I", "W", "E"};
        // The level is used directly as an index, so LogLevel's values must run from 0 to 3 in the
        // order of kLevels.
        std::fprintf(stderr, "%s/%s: %s\n", kLevels[static_cast<int>(level)], tag.c_str(), text.c_str());
    }
};

struct Defaults {
    NullAudio audio;
    MemorySettings settings;
    NoJavaBridge jni;
    NoUrlOpener url;
    StderrLogger logger;
};

Defaults& defaults() {
    static Defaults* d = new Defaults();  // outlives every static that may log at exit
    return *d;
}

// The registry holds plain pointers and deletes none of them: an installed service must stay alive
// until it is replaced or resetServices drops it. It starts with the defaults and installServices
// skips nulls, so the accessors below dereference without checking.
Services& current() {
    static Services s{&defaults().audio, &defaults().settings, &defaults().jni, &defaults().url,
                      &defaults().logger};
    return s;
}

// ---- logging --------------------------------------------------------------------

// The format comes from log's and logTag's callers, which the compiler checks.
__attribute__((format(printf, 1, 0))) std::string formatted(const char* format, va_list args) {
    va_list copy;
    // vsnprintf uses up the list it is given, so the measuring pass runs on a copy and args stays
    // fresh for a second pass.
    va_copy(copy, args);
    char small[256];
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    // A negative count means the text could not be formatted; the bare format still tells the
    // reader which message it was.
    if (n < 0) return format;
    // n leaves out the terminating zero, so 255 characters still fit the small buffer, while 256
    // go to a heap buffer of 257.
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    return std::string(big.data(), static_cast<std::size_t>(n));
}

}  // namespace

// ---- registry -------------------------------------------------------------------

void installServices(const Services& services) {
    // A null field means "leave as it is": passing a Services with only logger set swaps the
    // logger and keeps the other four.
    Services& s = current();
    if (services.audio) s.audio = services.audio;
    if (services.settings) s.settings = services.settings;
    if (services.jni) s.jni = services.jni;
    if (services.url) s.url = services.url;
    if (services.logger) s.logger = services.logger;
}

void resetServices() {
    // The default store is one object that lives on, so without this, values set earlier would
    // show up again after the reset. An installed store is only unhooked, not emptied.
    defaults().settings.clear();
    current() = Services{&defaults().audio, &defaults().settings, &defaults().jni, &defaults().url,
                         &defaults().logger};
}

AudioEngine& audio() { return *current().audio; }
SettingsStore& settings() { return *current().settings; }
JniBridge& jni() { return *current().jni; }
void openUrl(const std::string& url) { current().url->openUrl(url); }

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formatted(format, args);
    va_end(args);
    current().logger->write(LogLevel::Debug, "velmora", text);
}

void logTag(LogLevel level, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formatted(format, args);
    va_end(args);
    current().logger->write(level, tag ? tag : "velmora", text);
}

// ---- random -----------------------------------------------------------------------

std::mt19937& randomEngine() {
    // Default-constructed, so every run draws the same sequence until seedRandom is called.
    static std::mt19937 engine;
    return engine;
}

void seedRandom(std::uint32_t seed) { randomEngine().seed(seed); }

// Both ends can be drawn, and their order doesn't matter: randomInt(6, 1) gives 1 to 6. The swap
// is needed because the distribution requires lo <= hi.
int randomInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    std::uniform_int_distribution<int> pick(lo, hi);
    return pick(randomEngine());
}

namespace {
// An empty function here means that secureRandom32 asks the system; setting an empty one goes back
// to that.
std::function<std::uint32_t()>& secureSource() {
    static std::function<std::uint32_t()> source;
    return source;
}
}  // namespace

void setSecureRandomSource(std::function<std::uint32_t()> source) { secureSource() = std::move(source); }

std::uint32_t secureRandom32() {
    if (const auto& source = secureSource()) return source();
    std::uint32_t value = 0;
    auto* out = reinterpret_cast<unsigned char*>(&value);
    std::size_t have = 0;
    while (have < sizeof value) {
        // getrandom may return fewer bytes than asked, so each pass requests only the remainder:
        // after 3 of 4 bytes, one more at out + 3. A call interrupted by a signal (EINTR) matches
        // neither branch and is simply retried.
        const ssize_t n = getrandom(out + have, sizeof value - have, 0);
        if (n > 0) {
            have += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            // Only a kernel without getrandom gets here; the device is the same source.
            std::FILE* f = std::fopen("/dev/urandom", "rb");
            const bool ok = f && std::fread(out + have, 1, sizeof value - have, f) == sizeof value - have;
            if (f) std::fclose(f);
            if (!ok) logTag(LogLevel::Error, "random", "no cryptographic random source available");
            break;
        }
    }
    return value;
}

}  // namespace engine
