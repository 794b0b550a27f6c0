// Headless audio: nothing is heard, every request is recorded.
//
// Effects that do not loop count as ended at once (there is no clock of
// their own here); looped ones stay active until stopped.

#include <algorithm>

#include "engine/assets.h"
#include "engine/headless.h"
#include "engine/headless_json.h"

namespace engine::headless {
namespace {

double now() { return Director::getInstance()->getTotalTime(); }

// A file plays when it is named and, with a loader installed, exists.
bool playable(const std::string& file) {
    if (file.empty()) return false;
    AssetLoader* loader = getAssetLoader();
    if (loader && loader->resolve(file).empty()) {
        reportBadAsset("sound", file, "file not found");
        return false;
    }
    return true;
}

}  // namespace

void HeadlessAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (!playable(file)) return;
    music_ = file;
    musicLoop_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
    rec_.add({now(), "music", {{"file", json::string(file)}, {"loop", json::boolean(loop)}}});
}

void HeadlessAudio::stopBackgroundMusic() {
    musicPlaying_ = false;
    musicPaused_ = false;
}

void HeadlessAudio::pauseBackgroundMusic() {
    if (musicPlaying_) musicPaused_ = true;
    rec_.add({now(), "music_paused", {}});
}

void HeadlessAudio::resumeBackgroundMusic() {
    musicPaused_ = false;
    rec_.add({now(), "music_resumed", {}});
}

bool HeadlessAudio::isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }

unsigned HeadlessAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!playable(file)) return 0;
    const unsigned id = nextId_++;
    effects_.push_back({now(), file, loop, pitch, pan, gain, id});
    if (loop) active_.push_back(id);
    rec_.add({now(), "effect", {{"file", json::string(file)}, {"loop", json::boolean(loop)}}});
    return id;
}

void HeadlessAudio::stopEffect(unsigned id) {
    // Only a stop that ends something is recorded: an effect that ended by
    // itself, or was stopped already, gives no trace line.
    auto it = std::find(active_.begin(), active_.end(), id);
    if (it == active_.end()) return;
    active_.erase(it);
    auto played =
        std::find_if(effects_.begin(), effects_.end(), [id](const PlayedEffect& e) { return e.id == id; });
    const std::string file = played != effects_.end() ? played->file : std::string();
    rec_.add({now(), "effect_stopped", {{"file", json::string(file)}}});
}

void HeadlessAudio::stopAllEffects() {
    active_.clear();
    rec_.add({now(), "effects_stopped", {}});
}

void HeadlessAudio::pauseAllEffects() {
    effectsPaused_ = true;
    rec_.add({now(), "effects_paused", {}});
}

void HeadlessAudio::resumeAllEffects() {
    effectsPaused_ = false;
    rec_.add({now(), "effects_resumed", {}});
}

std::vector<unsigned> HeadlessAudio::activeEffects() const { return active_; }

}  // namespace engine::headless
