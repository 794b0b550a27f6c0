#pragma once
// The page's sound, opened on the player's first touch or key. A browser
// lets a page's sound start only then, and opening the device (the
// browser's audio context, the mixer) is work the first frame need not wait
// for. Until then the game's calls are kept, not lost: the music asked for
// starts, paused or not as last asked, once the device is open; effects
// played before then are not heard, as with no device, and their ids stay
// apart from the ids of the effects after it.

#include <functional>
#include <memory>
#include <string>

#include "engine/services.h"

namespace web {

class DeferredAudio : public engine::AudioEngine {
public:
    using Open = std::function<std::unique_ptr<engine::AudioEngine>()>;
    explicit DeferredAudio(Open open);

    // Opens the device, once; then plays the music asked for so far.
    void open();
    bool isOpen() const { return device_ != nullptr; }

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

private:
    Open open_;
    std::unique_ptr<engine::AudioEngine> device_;
    // Until the device is open: the music asked for and how it was left.
    std::string music_;
    bool loop_ = false;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    unsigned idsBefore_ = 0;  // effect ids given out before the device was open
};

}  // namespace web
