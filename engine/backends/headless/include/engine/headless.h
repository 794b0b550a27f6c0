#pragma once
// The headless backend: exact 1/60 s frames on a virtual clock, no output,
// every side effect recorded in order. Used by tests and by the script driver.
//
// Index: recorded events; services; Harness (the test helper).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/jni_registry.h"
#include "engine/settings_file.h"

namespace engine::headless {

constexpr double kFrame = 1.0 / 60.0;

// ---- recorded events ---------------------------------------------------------
// One trace event: the kind ("scene", "add", "remove", "effect", "effect_stopped",
// "effects_stopped", "effects_paused", "effects_resumed", "music", "music_paused",
// "music_resumed", "jni", "url", "setting", "log", "particles"; the driver adds "gate")
// and its fields in order, each value already JSON-encoded ("\"Level1_MomCheckUp\"",
// "true", "384.0").
struct TraceEvent {
    double t = 0;
    std::string kind;
    std::vector<std::pair<std::string, std::string>> fields;

    // The raw (decoded) value of a field; empty when absent.
    std::string get(const std::string& key) const;
    // {"t":5.517,"event":"scene","name":"Level1_MomCheckUp"}
    std::string toJson() const;
};

class Recorder {
public:
    void add(TraceEvent e);
    const std::vector<TraceEvent>& events() const { return events_; }
    std::vector<TraceEvent> ofKind(const std::string& kind) const;
    void clear() { events_.clear(); }
    // Called for each event as it is added (the driver streams the trace).
    std::function<void(const TraceEvent&)> sink;
    // False: events only go to the sink, so a long run stays flat in memory.
    bool keep = true;

private:
    std::vector<TraceEvent> events_;
};

// ---- services ----------------------------------------------------------------
struct PlayedEffect {
    double t;
    std::string file;
    bool loop;
    float pitch, pan, gain;
    unsigned id;
};

class HeadlessAudio : public AudioEngine {
public:
    explicit HeadlessAudio(Recorder& rec) : rec_(rec) {}
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    // Records "effect_stopped" with the file when the effect was still active.
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    const std::vector<PlayedEffect>& effects() const { return effects_; }
    const std::string& musicFile() const { return music_; }
    bool musicLooped() const { return musicLoop_; }
    bool musicPaused() const { return musicPaused_; }
    // Effects started and not stopped (looped ones, or not yet "ended").
    std::vector<unsigned> activeEffects() const;
    bool effectsPaused() const { return effectsPaused_; }

private:
    Recorder& rec_;
    std::vector<PlayedEffect> effects_;
    std::vector<unsigned> active_;
    std::string music_;
    bool musicLoop_ = false, musicPlaying_ = false, musicPaused_ = false, effectsPaused_ = false;
    unsigned nextId_ = 1;
};

// The settings file of both backends (engine/settings_file.h), with every set
// recorded as a "setting" event.
class FileSettings : public SettingsFile {
public:
    explicit FileSettings(Recorder* rec = nullptr, std::string path = "");
    void setBool(const std::string& key, bool value) override;
    void setBools(std::initializer_list<std::pair<std::string, bool>> values) override;

private:
    Recorder* rec_;
};

// ---- the test helper ---------------------------------------------------------
struct HarnessOptions {
    Size frameSize{768, 1024};  // the fake screen, in pixels
    std::uint32_t seed = 1;     // the shared random engine's seed
    std::string settingsFile;   // empty: in-memory settings
    std::string assetDir;       // empty: the source tree's assets/ (the backend's own loader)
    // False: the recorder keeps no events (they only reach its sink), and
    // logs, links and JNI look-ups are not kept either (the driver).
    bool keepRecords = true;
    // The asset loader, kept by the caller. Null: the backend's own
    // (HeadlessAssetLoader, no SDL), which loads pictures by their size
    // alone and measures text, for runs that draw nothing
    // (PictureDecoding::OnFirstDraw). A run that draws gives one that decodes
    // (the hosts' SdlAssetLoader): its pictures are decoded when loaded.
    AssetLoader* loader = nullptr;
};

// Installs the headless services and a fresh director, and tears both down
// again. One Harness at a time.
class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Runs the application's launch steps (as a window backend would), then
    // one frame so the first scene is running.
    void launch(Application& app);
    // Or start straight from a scene (engine tests); also runs one frame.
    void runScene(Scene* scene);

    void step(int frames = 1);
    // Runs frames until `seconds` more virtual time has passed (rounded to
    // whole frames with a microsecond of tolerance: 0.5 s = 30 frames).
    void advance(double seconds);
    double now() const;

    // Input, queued for the next frame. Design coordinates (origin bottom-left)
    // unless the name says View (pixels, origin top-left).
    void touchDown(Vec2 design, int id = 0);
    void touchMove(Vec2 design, int id = 0);
    void touchUp(Vec2 design, int id = 0);
    // The touch in progress is cancelled (the window lost focus mid-touch).
    void touchCancel(Vec2 design, int id = 0);
    void touchDownView(Vec2 view, int id = 0);
    void touchMoveView(Vec2 view, int id = 0);
    void touchUpView(Vec2 view, int id = 0);
    // Down, one frame, up, one frame.
    void tap(Vec2 design);
    // Centre of the named node's bounding box in design space; fails the
    // running test (ADD_FAILURE-free: aborts with a message) if absent.
    void tap(const std::string& nodeName);
    // Down at `from`, a move every frame along the line, up at `to` when
    // `seconds` have passed, then one frame.
    void drag(Vec2 from, Vec2 to, double seconds);
    void backKey();     // key released, then one frame
    void background();  // the app's enteredBackground (no frame)
    void foreground();  // the app's willEnterForeground (no frame)

    // A host's own layer over the game (the driver's parental gate). Each
    // touch phase (design point) and back key is offered to it before it is
    // queued for the game; what it takes (true) never reaches the game. And
    // it runs after every frame.
    std::function<bool(EventDispatcher::TouchPhase phase, Vec2 design)> takeTouch;
    std::function<bool()> takeBackKey;
    std::function<void()> afterFrame;

    // Records.
    Recorder& recorder() { return recorder_; }
    HeadlessAudio& audio() { return *audio_; }
    FileSettings& settings() { return *settings_; }
    JniRegistry& jni() { return *jni_; }
    // The recording link opener installed at start (the "url" event).
    UrlOpener& urlOpener();
    const std::vector<std::string>& urls() const { return urls_; }
    const std::vector<std::string>& logs() const { return logs_; }
    std::vector<std::string> effectFiles() const;

    // Nodes of the running scene (through a running transition: its new scene).
    Scene* scene() const;
    // The node drawn last among those with that name; null if none.
    Node* find(const std::string& name) const;
    std::vector<Node*> findAll(const std::string& name) const;
    Vec2 centreOf(const std::string& name) const;  // design space

private:
    void queue(EventDispatcher::TouchPhase phase, Vec2 view, int id);

    struct Impl;
    HarnessOptions options_;
    Application* app_ = nullptr;
    Recorder recorder_;
    std::unique_ptr<HeadlessAudio> audio_;
    std::unique_ptr<FileSettings> settings_;
    std::unique_ptr<JniRegistry> jni_;
    std::vector<std::string> urls_;
    std::vector<std::string> logs_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::headless
