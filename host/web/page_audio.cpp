/*
 * Calls go straight to the device once open() has made one. Before that, music calls only change
 * the fields that open() replays, and effect calls leave no more than an id or a pause flag.
 */
#include "page_audio.h"

#include <utility>

namespace web {

DeferredAudio::DeferredAudio(Open open) : open_(std::move(open)) {}

void DeferredAudio::open() {
    if (device_ || !open_) return;
    device_ = open_();
    // Dropped even when no device came, so a failed opening is not tried again and calls go on
    // being recorded.
    open_ = nullptr;
    if (!device_) return;
    if (!music_.empty()) {
        device_->playBackgroundMusic(music_, loop_);
        if (musicPaused_) device_->pauseBackgroundMusic();
    }
    if (effectsPaused_) device_->pauseAllEffects();
}

void DeferredAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (device_) return device_->playBackgroundMusic(file, loop);
    music_ = file;
    loop_ = loop;
    musicPaused_ = false;
}

void DeferredAudio::stopBackgroundMusic() {
    if (device_) return device_->stopBackgroundMusic();
    music_.clear();
    musicPaused_ = false;
}

void DeferredAudio::pauseBackgroundMusic() {
    if (device_) return device_->pauseBackgroundMusic();
    musicPaused_ = !music_.empty();
}

void DeferredAudio::resumeBackgroundMusic() {
    if (device_) return device_->resumeBackgroundMusic();
    musicPaused_ = false;
}

bool DeferredAudio::isBackgroundMusicPlaying() const {
    if (device_) return device_->isBackgroundMusicPlaying();
    return !music_.empty() && !musicPaused_;
}

unsigned DeferredAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!device_) return file.empty() ? 0 : ++idsBefore_;
    const unsigned id = device_->playEffect(file, loop, pitch, pan, gain);
    // Moves device ids past those given out earlier: after 3 early effects the device's 1 becomes
    // 4, and stopEffect(4) turns it back into 1. A 0 stays 0.
    return id == 0 ? 0 : id + idsBefore_;
}

void DeferredAudio::stopEffect(unsigned id) {
    // Ids up to idsBefore_ belong to effects the device never played.
    if (device_ && id > idsBefore_) device_->stopEffect(id - idsBefore_);
}

void DeferredAudio::stopAllEffects() {
    if (device_) device_->stopAllEffects();
}

void DeferredAudio::pauseAllEffects() {
    if (device_) return device_->pauseAllEffects();
    effectsPaused_ = true;
}

void DeferredAudio::resumeAllEffects() {
    if (device_) return device_->resumeAllEffects();
    effectsPaused_ = false;
}

}  // namespace web
