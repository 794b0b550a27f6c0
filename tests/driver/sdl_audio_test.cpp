// The window backend's sound effects on SDL_mixer (the dummy audio driver,
// which plays in real time but to nowhere): stopping one effect halts its own
// channel and no other.

#include <gtest/gtest.h>

#include "engine/assets.h"
#include "engine/sdl_assets.h"
#include "engine/sdl_services.h"

namespace {

using engine::sdl::SdlAudio;

class SdlAudioTest : public ::testing::Test {
protected:
    SdlAudioTest() : loader({engine::defaultAssetDir()}) { engine::setAssetLoader(&loader); }
    ~SdlAudioTest() override { engine::setAssetLoader(nullptr); }
    engine::SdlAssetLoader loader;
};

TEST_F(SdlAudioTest, StoppingOneLoopHaltsItsChannelOnly) {
    SdlAudio audio(false);
    ASSERT_TRUE(audio.isOpen()) << "the dummy audio driver should open";
    audio.playBackgroundMusic("BG_FV_Fountain_View_Finish.mp3", true);
    const unsigned beep = audio.playEffect("Pulse_Oximeter.mp3", true, 1, 0, 1);
    const unsigned drink = audio.playEffect("mom_drink.mp3", true, 1, 0, 1);
    ASSERT_TRUE(audio.isEffectPlaying(beep));
    ASSERT_TRUE(audio.isEffectPlaying(drink));

    audio.stopEffect(beep);
    EXPECT_FALSE(audio.isEffectPlaying(beep));
    EXPECT_TRUE(audio.isEffectPlaying(drink));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // The freed channel goes to the next effect; the old id no longer reaches it.
    const unsigned next = audio.playEffect("Pulse_Oximeter.mp3", true, 1, 0, 1);
    ASSERT_TRUE(audio.isEffectPlaying(next));
    for (unsigned stale : {beep, 0u, 999u}) audio.stopEffect(stale);
    EXPECT_TRUE(audio.isEffectPlaying(next));
    EXPECT_TRUE(audio.isEffectPlaying(drink));

    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(next));
    EXPECT_FALSE(audio.isEffectPlaying(drink));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(SdlAudioTest, MutedEffectsStopTheSameWay) {
    SdlAudio audio(true);
    ASSERT_TRUE(audio.isOpen());
    const unsigned beep = audio.playEffect("Pulse_Oximeter.mp3", true, 1, 0, 1);
    const unsigned drink = audio.playEffect("mom_drink.mp3", true, 1, 0, 1);
    audio.stopEffect(drink);
    EXPECT_TRUE(audio.isEffectPlaying(beep));
    EXPECT_FALSE(audio.isEffectPlaying(drink));
}

}  // namespace
