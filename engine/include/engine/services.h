#pragma once
// Services behind small interfaces. A backend installs its implementations at
// start (engine::installServices); game code reaches them through the free
// functions below. Every service is always present: before a backend installs
// its own, silent defaults answer (no sound, in-memory settings, no Java side).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>

namespace engine {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    // Looped or once. An empty or missing file plays nothing.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    // Returns an id (0 when nothing plays: empty or missing file).
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

// Boolean key-value store. Every set is persisted at once.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual bool getBool(const std::string& key, bool defaultValue) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    // Sets each key in turn. The settings file writes once for all of them
    // (each durable write waits on the disk), so they are kept all or none;
    // other stores persist each as it is set.
    virtual void setBools(std::initializer_list<std::pair<std::string, bool>> values) {
        for (const auto& kv : values) setBool(kv.first, kv.second);
    }
};

// Static Java methods by class path, name and signature. On Android (and in
// the JVM test) a real JNIEnv* answers; elsewhere a registry of C++ stand-ins.
// A failed look-up returns false and leaves no pending Java exception.
class JniBridge {
public:
    struct MethodInfo {
        void* env = nullptr;       // JNIEnv* when a JVM is attached
        void* classRef = nullptr;  // jclass local reference
        void* methodId = nullptr;  // jmethodID
        std::string classPath, name, signature;
    };
    virtual ~JniBridge() = default;
    virtual bool getStaticMethodInfo(MethodInfo& info, const std::string& classPath, const std::string& name,
                                     const std::string& signature) = 0;
    // Calls a static void method with int arguments ("()V", "(I)V", "(IIII)V").
    virtual void callStaticVoidMethod(const MethodInfo& info,
                                      std::initializer_list<std::int32_t> args = {}) = 0;
    // Calls a static "()Ljava/lang/String;" method; the Java string read as UTF-8
    // ("" for null).
    virtual std::string callStaticStringMethod(const MethodInfo& info) = 0;
    // Releases the local class reference of info.
    virtual void deleteLocalRef(MethodInfo& info) = 0;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void openUrl(const std::string& url) = 0;
};

enum class LogLevel { Debug, Info, Warning, Error };

class Logger {
public:
    virtual ~Logger() = default;
    virtual void write(LogLevel level, const std::string& tag, const std::string& text) = 0;
};

struct Services {
    AudioEngine* audio = nullptr;
    SettingsStore* settings = nullptr;
    JniBridge* jni = nullptr;
    UrlOpener* url = nullptr;
    Logger* logger = nullptr;
};

// Installs the non-null members; null members keep what was there.
void installServices(const Services& services);
// Back to the silent defaults.
void resetServices();

AudioEngine& audio();
SettingsStore& settings();
JniBridge& jni();
void openUrl(const std::string& url);

// Debug line with the default tag "velmora", printf-style.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTag(LogLevel level, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The shared Mersenne twister, seeded at start (a backend flag fixes the seed).
std::mt19937& randomEngine();
void seedRandom(std::uint32_t seed);
// Uniform integer in [lo, hi].
int randomInt(int lo, int hi);
// A uniformly distributed number from the system's cryptographic source (getrandom).
std::uint32_t secureRandom32();
// Replaces the source behind secureRandom32; an empty function restores the
// system's. Only a replay that must repeat itself exactly (the script driver)
// sets one.
void setSecureRandomSource(std::function<std::uint32_t()> source);

}  // namespace engine
