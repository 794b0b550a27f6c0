// Stopping one sound effect on the headless backend: the trace names the
// effect that stopped, and only a stop that ended something is recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless.h"

namespace engine {
namespace {

using headless::Harness;

// Each test gets its own Harness, so effect ids, music and recorded events do not carry over from
// one test to the next.
class EffectStopTest : public ::testing::Test {
protected:
    std::vector<std::string> trace() {
        std::vector<std::string> lines;
        for (const auto& e : h.recorder().events()) lines.push_back(e.toJson());
        return lines;
    }
    Harness h;
};

TEST_F(EffectStopTest, StoppingALoopRecordsItsFileAndLeavesTheOthersPlaying) {
    audio().playBackgroundMusic("BG_FV_Fountain_View_Finish.mp3", true);
    const unsigned beep = audio().playEffect("Pulse_Oximeter.mp3", true);
    const unsigned drink = audio().playEffect("mom_drink.mp3", true);
    // Drops whatever the three starts recorded, so that the trace compared below holds only what
    // the stop adds.
    h.recorder().clear();
    audio().stopEffect(beep);
    EXPECT_EQ(
        trace(),
        (std::vector<std::string>{R"({"t":0.000,"event":"effect_stopped","file":"Pulse_Oximeter.mp3"})"}));
    EXPECT_EQ(h.audio().activeEffects(), std::vector<unsigned>{drink});
    EXPECT_TRUE(h.audio().isBackgroundMusicPlaying());
}

TEST_F(EffectStopTest, AStopThatEndsNothingIsNotRecorded) {
    const unsigned once = audio().playEffect("TapButton.mp3");  // ended at once
    const unsigned twice = audio().playEffect("mom_drink.mp3", true);
    const unsigned all = audio().playEffect("heartbeat.mp3", true);
    audio().stopEffect(twice);
    audio().stopAllEffects();
    h.recorder().clear();
    // Ids of an effect that ended by itself, one already stopped, one ended by stopAllEffects, and
    // two numbers not taken from playEffect. The recorder was cleared after the real stops, so one
    // line here would be wrong.
    for (unsigned id : {once, twice, all, 0u, 999u}) audio().stopEffect(id);
    EXPECT_TRUE(trace().empty());
}

TEST_F(EffectStopTest, TheStopIsTimedByTheVirtualClock) {
    h.runScene(Scene::create());
    const unsigned beep = audio().playEffect("Pulse_Oximeter.mp3", true);
    h.advance(2.0);
    audio().stopEffect(beep);
    // The stamp is 2.017 and not 2.000 because the clock stands 0.017 s beyond the 2.0 advanced
    // here.
    EXPECT_EQ(h.recorder().ofKind("effect_stopped").back().toJson(),
              R"({"t":2.017,"event":"effect_stopped","file":"Pulse_Oximeter.mp3"})");
}

}  // namespace
}  // namespace engine
