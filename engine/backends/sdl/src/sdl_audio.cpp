#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "engine/sdl_services.h"

namespace engine::sdl {
namespace {

constexpr int kChannels = 32;

std::string resolveAsset(const std::string& file) {
    AssetLoader* loader = getAssetLoader();
    return loader ? loader->resolve(file) : std::string();
}

// libasound writes each failed probe of a missing sound card to stderr, eight
// lines or so, before SDL gives up; the game says it once itself. While the
// device is opened, ALSA's own reports go nowhere. The library is reached the
// way SDL reaches it (loaded at run time), so nothing links against it.
// ALSA is Linux's alone; elsewhere (a browser page) there is nothing to quieten.
class QuietAlsa {
public:
#if defined(__linux__)
    QuietAlsa() {
        lib_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!lib_) return;
        setHandler_ = reinterpret_cast<SetHandler>(dlsym(lib_, "snd_lib_error_set_handler"));
        if (setHandler_) setHandler_(&ignore);
    }
    ~QuietAlsa() {
        if (setHandler_) setHandler_(nullptr);  // ALSA's default reporting again
        if (lib_) dlclose(lib_);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void ignore(const char*, int, const char*, int, const char*, ...) {}
    void* lib_ = nullptr;
    SetHandler setHandler_ = nullptr;
#else
    QuietAlsa() = default;
#endif
};

bool openDevice() {
    [[maybe_unused]] QuietAlsa quiet;  // holds for the whole opening
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0;
}

}  // namespace

SdlAudio::SdlAudio(bool muted) : muted_(muted) {
    if (!openDevice()) {
        logTag(LogLevel::Warning, "audio", "no sound device (%s): playing on silently", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    open_ = true;
    Mix_AllocateChannels(kChannels);
    channelOwner_.assign(kChannels, 0);
    if (muted_) {
        Mix_VolumeMusic(0);
        Mix_Volume(-1, 0);
    }
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& kv : chunks_)
        if (kv.second) Mix_FreeChunk(kv.second);
    Mix_CloseAudio();
    Mix_Quit();
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (!open_ || file.empty()) return;
    const std::string path = resolveAsset(file);
    Mix_Music* next = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (!next) {
        logTag(LogLevel::Warning, "audio", "cannot play music '%s': %s", file.c_str(),
               path.empty() ? "no such file" : Mix_GetError());
        return;
    }
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = next;
    musicPaused_ = false;
    Mix_PlayMusic(music_, loop ? -1 : 1);
    Mix_VolumeMusic(muted_ ? 0 : MIX_MAX_VOLUME);
}

void SdlAudio::stopBackgroundMusic() {
    if (open_) Mix_HaltMusic();
    musicPaused_ = false;
}

void SdlAudio::pauseBackgroundMusic() {
    if (!open_ || !Mix_PlayingMusic()) return;
    Mix_PauseMusic();
    musicPaused_ = true;
}

void SdlAudio::resumeBackgroundMusic() {
    if (!open_ || !musicPaused_) return;
    Mix_ResumeMusic();
    musicPaused_ = false;
}

bool SdlAudio::isBackgroundMusicPlaying() const { return open_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    const std::string path = resolveAsset(file);
    Mix_Chunk* loaded = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!loaded)
        logTag(LogLevel::Warning, "audio", "cannot play sound '%s': %s", file.c_str(),
               path.empty() ? "no such file" : Mix_GetError());
    chunks_.emplace(file, loaded);  // a bad file is reported once, not on every play
    return loaded;
}

int SdlAudio::channelOf(unsigned id) const {
    for (std::size_t c = 0; c < channelOwner_.size(); ++c)
        if (channelOwner_[c] == id) return static_cast<int>(c);
    return -1;
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
    // The game plays every effect at pitch 1.0; the mixer has no cheap pitch
    // shift, so other pitches play unshifted.
    if (file.empty()) return 0;
    const unsigned id = nextId_++;
    if (!open_) return id;
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelOwner_.size())) return id;
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    const float g = std::clamp(gain, 0.0f, 1.0f);
    Mix_Volume(channel, muted_ ? 0 : static_cast<int>(std::lround(g * MIX_MAX_VOLUME)));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255.0f * (p > 0 ? 1.0f - p : 1.0f)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * (p < 0 ? 1.0f + p : 1.0f)));
    Mix_SetPanning(channel, left, right);
    return id;
}

void SdlAudio::stopEffect(unsigned id) {
    if (!open_ || id == 0) return;
    const int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudio::isEffectPlaying(unsigned id) const {
    if (!open_ || id == 0) return false;
    const int channel = channelOf(id);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudio::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

}  // namespace engine::sdl
