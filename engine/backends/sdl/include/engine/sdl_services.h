#pragma once
// Desktop services: sound through SDL2_mixer and links opened with xdg-open.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

// Music (one looped MP3 track) and sound effects on mixer channels. With no
// sound device every call answers and nothing is heard (one log line at
// start). Muted: everything plays at volume 0, so the game's calls and their
// ids are the same as with sound.
class SdlAudio : public AudioEngine {
public:
    explicit SdlAudio(bool muted);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False when no sound device could be opened.
    bool isOpen() const { return open_; }
    // Whether effect `id` is still sounding on its channel (false once it
    // ended, was stopped, or its channel went to a later effect).
    bool isEffectPlaying(unsigned id) const;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    // Halts the channel effect `id` plays on; a channel a later effect has
    // taken is left alone.
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

private:
    Mix_Chunk* chunk(const std::string& file);
    int channelOf(unsigned id) const;

    bool open_ = false;
    bool muted_ = false;
    bool musicPaused_ = false;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: could not be read
    std::vector<unsigned> channelOwner_;        // effect id that last started on each channel
    unsigned nextId_ = 1;
};

// Opens http and https links in the desktop's browser (xdg-open, started
// directly, no shell). Anything else: one log line, nothing opened.
class XdgUrlOpener : public UrlOpener {
public:
    void openUrl(const std::string& url) override;
};

// True for links that may be handed to the browser.
bool isWebLink(const std::string& url);

}  // namespace engine::sdl
