// Level 1, the mother's check-up, played through the headless backend.
//
// Index: fixture and play helpers; a whole play; out of sight until their
// phase; drops off target; taps that must do nothing; the readings, the
// glass and the scanner; the room (blink, ring, menu button); the finale and
// restart; a drag under the exit popup; from the menus.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/ApplicationShell.h"
#include "app/CommonClass.h"
#include "app/GameState.h"
#include "built_levels.h"
#include "engine/headless.h"
#include "platform/JavaNames.h"

using namespace leveltest;

namespace {

constexpr double kOfferDelay = 1.2;  // a phase's end to the next tool's offer
constexpr double kDropBack = 0.5;    // a tool dropped off target flies back
constexpr double kPanelPopIn = 1.6;  // the overlay's panel: wait 1.0, 0.3 up, 0.3 down

// How long each phase runs: from the hit (drag tools) or the tap (tap tools)
// to its burst and to the call of the next phase.
struct PhaseTimes {
    double toBurst;  // to SetToolPlist
    double toNext;   // to SetNextTool(next)
};

const PhaseTimes kPlays[7] = {
    {},
    {3.0 + 0.7, 3.0 + 0.7},  // stethoscope: listen, return
    {8.0 + 0.7, 8.0 + 0.7},  // thermometer: hold, return
    // oximeter: open, 99 readings, close; the closing sequence opens with the
    // burst, which like any action runs from the frame after it was started.
    {0.5 + 98 * 0.1 + kFrame, 0.5 + 98 * 0.1 + 1.0 + 0.3 + 0.5},
    {0.7 + 4.0 + 0.7, 0.7 + 4.0 + 0.7},              // monitor: slide, watch, slide
    {0.3 + 0.7 + 1.0 + 0.7, 0.3 + 0.7 + 1.0 + 0.7},  // glass: shrink, come, drink, go
    {0.7 + 9 * 0.7 + 0.5, 0.7 + 9 * 0.7 + 0.5},      // scanner: slide, sweep, tail
};

std::string toolName(const ::testing::TestParamInfo<int>& param) {
    return "Tool" + std::to_string(param.param);
}

// The shared level fixture with the check-up's own ways in: tool icons and
// cells by number, its drags and taps, and playing on to a phase.
class Level1Test : public leveltest::LevelTest {
protected:
    Level1Test() : LevelTest(level1::kInfo) {}

    int icon(int i) { return node(level1::icon(i)).getOpacity(); }
    Vec2 cell(int i) { return h.centreOf(level1::cell(i)); }
    double waitOffered(int tool) { return LevelTest::waitOffered(level1::icon(tool)); }

    // Touches the cell, drags the tool until the probe meets the marker and
    // lets go. Returns the time of the frame of the hit (-1: no hit).
    double dragToTarget(int tool) { return dragProbe(level1::drag(*this, tool)); }
    // Down on the cell, then up a frame later. Returns the time of the down.
    double tapCell(int tool) { return tapNode(level1::cell(tool)); }
    double playPhase(int p) { return level1::playTool(*this, p); }

    // Plays on from the phase offered now to phase p - 1 and waits until
    // tool p is offered.
    void playUntil(int p) {
        for (; reached < p; ++reached) {
            ASSERT_EQ(icon(reached), 255) << "phase " << reached << " not offered";
            ASSERT_GE(playPhase(reached), 0) << "phase " << reached;
            ASSERT_GE(waitOffered(reached + 1), 0) << "phase " << reached + 1 << " never offered";
        }
    }
    // Plays every phase and waits for the overlay. Returns the time it came.
    double playToFinale() {
        playUntil(6);
        const double tap = tapCell(6);
        if (waitFor("LevelDone", 10.0) < 0) return -1;
        return tap;
    }

    int reached = 1;  // the phase playUntil has offered
};

// ============================================================================
// A whole play
// ============================================================================

TEST_F(Level1Test, AWholePlayOffersEachToolOnTimeAndEndsWithTheAdAndTheOverlay) {
    double nextCalled = 0;  // SetNextTool(p) for the phase being played
    std::vector<double> bursts;
    for (int p = 1; p <= 6; ++p) {
        SCOPED_TRACE("phase " + std::to_string(p));
        if (p > 1) {
            const double offered = waitOffered(p);
            EXPECT_NEAR(offered, nextCalled + kOfferDelay, kTimeTol);
            for (int other = 1; other <= 6; ++other)
                if (other != p) {
                    EXPECT_EQ(icon(other), 150) << "icon " << other;
                }
        }
        if (p == 4) {
            for (int c = 1; c <= 3; ++c) EXPECT_EQ(node(at("toolCells", c)).getScaleX(), 0.0f);
            for (int c = 4; c <= 6; ++c) EXPECT_EQ(node(at("toolCells", c)).getScaleX(), 1.0f);
        }
        const double t = playPhase(p);
        ASSERT_GE(t, 0) << "the tool never met its target";
        bursts.push_back(t + kPlays[p].toBurst);
        nextCalled = t + kPlays[p].toNext;
    }

    const double overlay = stepUntil([&] { return h.find("LevelDone") != nullptr; }, 10.0);
    ASSERT_GE(overlay, 0);
    EXPECT_NEAR(overlay, nextCalled, kTimeTol);
    Node& done = node("LevelDone");
    EXPECT_EQ(done.getParent(), &layer());
    EXPECT_EQ(done.getLocalZOrder(), 100);
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_NEAR(interstitials[0], overlay, kTimeTol);

    // Sounds in order, each praise line standing for whichever was drawn.
    const auto& played = h.audio().effects();
    std::vector<std::string> heard;
    std::vector<double> particleTimes;
    for (const auto& e : played) {
        heard.push_back(isPraise(e.file) ? "praise" : e.file);
        if (e.file == "particle 1.mp3") particleTimes.push_back(e.t);
        const bool looped = e.file == "Pulse_Oximeter.mp3" || e.file == "mom_drink.mp3";
        EXPECT_EQ(e.loop, looped) << e.file;
        EXPECT_EQ(e.pitch, 1.0f);
        EXPECT_EQ(e.pan, 0.0f);
        EXPECT_EQ(e.gain, 1.0f);
    }
    const std::vector<std::string> expected = {
        "TapButton.mp3", "heartbeat.mp3",      "praise", "particle 1.mp3",  // stethoscope
        "TapButton.mp3", "temp_gun.mp3",       "praise", "particle 1.mp3",  // thermometer
        "TapButton.mp3", "Pulse_Oximeter.mp3", "praise", "particle 1.mp3",  // oximeter
        "TapButton.mp3", "heartbeat.mp3",      "praise", "particle 1.mp3",  // monitor
        "TapButton.mp3", "mom_drink.mp3",      "praise", "particle 1.mp3",  // glass
        "TapButton.mp3", "sonogrambaby.mp3",   "praise", "particle 1.mp3",  // scanner
    };
    EXPECT_EQ(heard, expected);
    ASSERT_EQ(particleTimes.size(), bursts.size());
    for (std::size_t i = 0; i < bursts.size(); ++i) EXPECT_NEAR(particleTimes[i], bursts[i], kTimeTol) << i;

    // Every phase that plays a lasting sound stops it; no looped one is left.
    EXPECT_EQ(h.recorder().ofKind("effects_stopped").size(), 5u);
    for (unsigned id : h.audio().activeEffects()) {
        for (const auto& e : played)
            if (e.id == id) {
                EXPECT_FALSE(e.loop) << e.file << " still playing";
            }
    }
    EXPECT_EQ(h.findAll("completionParticle").size(), 6u);
}

TEST_F(Level1Test, TheFifthIconStaysHiddenOnceTheWaterIsDrunk) {
    playUntil(6);
    EXPECT_FALSE(node("toolIcons[5]").isVisible());
    for (int i : {1, 2}) EXPECT_TRUE(node(at("toolIcons", i)).isVisible()) << i;
    tapCell(6);
    h.advance(kPlays[6].toNext + 1.0);
    EXPECT_FALSE(node("toolIcons[5]").isVisible());
}

// ============================================================================
// Out of sight until their phase
// ============================================================================

TEST_F(Level1Test, EachToolComesIntoSightOnlyInItsPhaseAndLeavesAgain) {
    // A piece, the phase that brings it on, and a moment well inside that
    // phase (from the hit or the tap) when it must be seen.
    struct Piece {
        const char* name;
        int phase;
        double into;
    };
    const Piece pieces[] = {
        {"toolSprites[1]", 1, 2.0}, {"toolSprites[4]", 1, 2.0},  // the monitor shows the heartbeat
        {"toolSprites[2]", 2, 2.0}, {"oximeterBox", 3, 2.0},     //
        {"toolSprites[4]", 4, 2.0}, {"toolOneCopy", 4, 2.0},     //
        {"toolSprites[5]", 5, 0.1}, {"glassSprite", 5, 1.5},     // the tool folds as the glass comes
        {"machineSprite", 6, 2.0},  {"probeSprite", 6, 2.0},     //
    };
    auto noneInSight = [&](const std::string& when) {
        for (const Piece& piece : pieces) {
            EXPECT_FALSE(inSight(piece.name)) << piece.name << " " << when;
        }
        for (const char* unused : {"toolSprites[3]", "toolSprites[6]"}) {
            EXPECT_FALSE(inSight(unused)) << unused << " " << when;
        }
    };

    for (int p = 1; p <= 6; ++p) {
        SCOPED_TRACE("phase " + std::to_string(p));
        if (p > 1) {
            ASSERT_GE(waitOffered(p), 0);
        }
        noneInSight("when phase " + std::to_string(p) + " is offered");
        const double start = playPhase(p);
        ASSERT_GE(start, 0);
        for (const Piece& piece : pieces) {
            if (piece.phase != p) continue;
            stepUntil(start + piece.into);
            EXPECT_TRUE(inSight(piece.name)) << piece.name;
        }
    }
    ASSERT_GE(stepUntil([&] { return h.find("LevelDone") != nullptr; }, 10.0), 0);
    h.advance(1.0);  // the machine rolls away
    noneInSight("after the finale");
}

TEST_F(Level1Test, PageTwoLiesFoldedOnPageOneUntilTheMonitorsPhaseThenUnfolds) {
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(node(at("toolCells", c + 3)).getPosition(), node(at("toolCells", c)).getPosition()) << c;
        EXPECT_TRUE(inSight(at("toolCells", c))) << c;
    }
    playUntil(3);
    tapCell(3);
    for (int c = 4; c <= 6; ++c) EXPECT_FALSE(inSight(at("toolCells", c))) << c;

    // SetNextTool(4) folds page one at once and unfolds page two in 0.2 s;
    // the monitor is offered 1.2 s after that.
    const double flipped = stepUntil([&] { return node("toolCells[1]").getScaleX() == 0.0f; }, 15.0);
    ASSERT_GE(flipped, 0);
    for (int c = 1; c <= 3; ++c) EXPECT_FALSE(inSight(at("toolCells", c))) << c;
    EXPECT_EQ(node("toolCells[4]").getScaleX(), 0.0f);
    h.step();
    EXPECT_GT(node("toolCells[4]").getScaleX(), 0.0f);
    EXPECT_LT(node("toolCells[4]").getScaleX(), 1.0f);
    stepUntil(flipped + 0.2 - kFrame);
    EXPECT_LT(node("toolCells[6]").getScaleX(), 1.0f);
    h.step();
    for (int c = 4; c <= 6; ++c) EXPECT_FLOAT_EQ(node(at("toolCells", c)).getScaleX(), 1.0f) << c;
    EXPECT_NEAR(waitOffered(4), flipped + kOfferDelay, kTimeTol);
}

// ============================================================================
// A drop off target
// ============================================================================

class Level1DropTest : public Level1Test, public ::testing::WithParamInterface<int> {};

TEST_P(Level1DropTest, ADropOffTargetFliesBackWithTouchOffThenTheHintRestarts) {
    const int p = GetParam();
    playUntil(p);
    Node& tool = node(at("toolSprites", p));
    Node& hand = node("handSprite");
    Node& ring = node("targetRing");
    const Vec2 hintAt = hand.getPosition();
    ASSERT_TRUE(hand.isVisible());

    h.touchDown(cell(p));
    h.step();
    EXPECT_TRUE(tool.isVisible());
    EXPECT_TRUE(ring.isVisible());
    EXPECT_FALSE(hand.isVisible());
    EXPECT_FALSE(node(at("toolIcons", p)).isVisible());
    if (p == 5) {
        EXPECT_EQ(sprite("momLip").getTextureFile(), "L1_Open_Lip.png");
    }
    const Vec2 home = tool.getPosition();

    // Well below the mother's targets, and off the path to them.
    const Vec2 away = onScreen({600, 150});
    h.touchMove(away);
    h.step();
    EXPECT_NEAR(tool.getPositionX(), 600, 0.01);
    EXPECT_NEAR(tool.getPositionY(), 150, 0.01);
    h.touchUp(away);
    h.step();
    const double up = h.now();
    EXPECT_FALSE(ring.isVisible());
    if (p == 5) {
        EXPECT_EQ(sprite("momLip").getTextureFile(), "L1_close_lip.png");
    }

    // Touch is off while the tool flies back: the cell does not answer.
    const long taps = count("TapButton.mp3");
    tapCell(p);
    EXPECT_EQ(count("TapButton.mp3"), taps);

    stepUntil(up + kDropBack - kFrame);
    EXPECT_FALSE(node(at("toolIcons", p)).isVisible());
    EXPECT_FALSE(hand.isVisible());
    h.step();
    EXPECT_NEAR(h.now(), up + kDropBack, kTimeTol);
    EXPECT_TRUE(node(at("toolIcons", p)).isVisible());
    EXPECT_FALSE(tool.isVisible());
    EXPECT_NEAR(tool.getPositionX(), home.x, 0.01);
    EXPECT_NEAR(tool.getPositionY(), home.y, 0.01);
    EXPECT_TRUE(hand.isVisible());
    // Back at the start of its nudge (which only moves it sideways).
    EXPECT_FLOAT_EQ(hand.getPositionY(), hintAt.y);
    EXPECT_NEAR(hand.getPositionX(), hintAt.x, 15.0);
    EXPECT_GT(hand.getNumberOfRunningActions(), 0u);
    EXPECT_EQ(icon(p), 255);

    // And the tool can be picked and used again.
    EXPECT_GE(dragToTarget(p), 0);
    EXPECT_EQ(count("TapButton.mp3"), taps + 1);
}

INSTANTIATE_TEST_SUITE_P(DragTools, Level1DropTest, ::testing::Values(1, 2, 5), toolName);

// ============================================================================
// Taps that must do nothing
// ============================================================================

TEST_F(Level1Test, ACellWhoseToolIsNotOfferedIgnoresTheTapAndStaysSilent) {
    struct Case {
        int phase;
        int cell;
    };
    const Case cases[] = {{1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 2}, {4, 5}, {4, 6}, {5, 4}, {5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("phase " + std::to_string(c.phase) + ", cell " + std::to_string(c.cell));
        if (icon(c.phase) != 255) playUntil(c.phase);
        const auto before = effects();
        std::vector<Vec2> places;
        for (int i = 1; i <= 6; ++i) places.push_back(node(at("toolSprites", i)).getPosition());
        const std::size_t boxActions = node("oximeterBox").getNumberOfRunningActions();

        tapCell(c.cell);
        h.step(10);

        EXPECT_EQ(effects(), before);
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(node(at("toolSprites", i)).getPosition(), places[i - 1]) << i;
            EXPECT_TRUE(node(at("toolIcons", i)).isVisible()) << i;
        }
        EXPECT_EQ(icon(c.phase), 255);
        EXPECT_EQ(node("oximeterBox").getNumberOfRunningActions(), boxActions);
    }
}

class Level1TapToolTest : public Level1Test, public ::testing::WithParamInterface<int> {};

TEST_P(Level1TapToolTest, ATapToolTappedTwiceStartsOnce) {
    const int p = GetParam();
    playUntil(p);
    const long taps = count("TapButton.mp3");
    const long bursts = count("particle 1.mp3");
    const double first = tapCell(p);
    EXPECT_EQ(icon(p), 150);
    tapCell(p);
    EXPECT_EQ(count("TapButton.mp3"), taps + 1);

    if (p < 6) {
        EXPECT_NEAR(waitOffered(p + 1), first + kPlays[p].toNext + kOfferDelay, kTimeTol);
    } else {
        stepUntil(first + kPlays[p].toNext);
        EXPECT_EQ(h.findAll("LevelDone").size(), 1u);
    }
    h.advance(kPlays[p].toNext);
    EXPECT_EQ(count("particle 1.mp3"), bursts + 1);
    EXPECT_EQ(h.findAll("LevelDone").size(), p == 6 ? 1u : 0u);
    EXPECT_EQ(interstitials.size(), p == 6 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(TapTools, Level1TapToolTest, ::testing::Values(3, 4, 6), toolName);

// ============================================================================
// The readings, the glass and the scanner
// ============================================================================

TEST_F(Level1Test, TheThermometerCountsFromOneToThirtyInTwoDigits) {
    playUntil(2);
    std::vector<std::string> shown;
    const double hit = dragToTarget(2);
    ASSERT_GE(hit, 0);
    double reachedLast = -1;
    // dragToTarget has already stepped once past the hit; the reading began at it.
    shown.push_back(label("tempLabel").getString());
    while (h.now() < hit + kPlays[2].toBurst) {
        h.step();
        const std::string s = label("tempLabel").getString();
        if (s != shown.back()) shown.push_back(s);
        if (s == "30" && reachedLast < 0) reachedLast = h.now();
    }
    std::vector<std::string> expected;
    for (int n = 1; n <= 30; ++n) expected.push_back((n < 10 ? "0" : "") + std::to_string(n));
    EXPECT_EQ(shown, expected);
    EXPECT_NEAR(reachedLast, hit + 29 * 0.2, kTimeTol);
}

TEST_F(Level1Test, TheOximeterStopsItsReadingsAtTwentyAndNinetyEightWithThePulseShownAtTwenty) {
    playUntil(3);
    Node& pulse = node("pulseLabel");
    EXPECT_FALSE(pulse.isVisible());
    const double tap = tapCell(3);
    std::vector<std::string> a{label("readingLabelA").getString()};
    std::vector<std::string> b{label("readingLabelB").getString()};
    double pulseShown = -1, aAtTwenty = -1;
    while (h.now() < tap + kPlays[3].toNext) {
        h.step();
        const std::string sa = label("readingLabelA").getString();
        const std::string sb = label("readingLabelB").getString();
        if (sa != a.back()) a.push_back(sa);
        if (sb != b.back()) b.push_back(sb);
        if (sa == "20" && aAtTwenty < 0) aAtTwenty = h.now();
        if (pulse.isVisible() && pulseShown < 0) pulseShown = h.now();
    }
    auto counting = [](int last) {
        std::vector<std::string> v{"00"};
        for (int n = 1; n <= last; ++n) v.push_back((n < 10 ? "0" : "") + std::to_string(n));
        return v;
    };
    EXPECT_EQ(a, counting(20));
    EXPECT_EQ(b, counting(98));
    EXPECT_NEAR(aAtTwenty, tap + 0.5 + 19 * 0.1, kTimeTol);
    EXPECT_NEAR(pulseShown, aAtTwenty, kTimeTol);
    EXPECT_EQ(count("Pulse_Oximeter.mp3"), 1);
    EXPECT_EQ(node("oximeterBox").getScaleX(), 0.0f);  // closed again
}

TEST_F(Level1Test, TheOximeterSoundIsStoppedWhenTheReadingsAreDone) {
    playUntil(3);
    const double tap = tapCell(3);
    stepUntil(tap + kPlays[3].toBurst - kFrame);
    EXPECT_EQ(h.recorder().ofKind("effects_stopped").size(), 1u);  // the stethoscope's
    h.step();
    EXPECT_EQ(h.recorder().ofKind("effects_stopped").size(), 2u);
}

TEST_F(Level1Test, TheGlassComesToHerLipsForADrinkAndGoesAway) {
    playUntil(5);
    h.touchDown(cell(5));
    h.step();
    EXPECT_EQ(sprite("momLip").getTextureFile(), "L1_Open_Lip.png");
    const Vec2 aim = onScreen(node("targetMarker").getPosition());
    h.touchMove(aim);
    h.step();
    const double hit = h.now();
    ASSERT_FALSE(node("targetRing").isVisible());
    EXPECT_EQ(sprite("momLip").getTextureFile(), "L1_close_lip.png");
    h.touchUp(aim);
    h.step();

    engine::Sprite& glass = sprite("glassSprite");
    stepUntil(hit + 0.3 + 0.7 - kFrame);  // the tool folds, then the glass comes
    EXPECT_EQ(glass.getTextureFile(), "L1_Glass_1.png");
    EXPECT_EQ(count("mom_drink.mp3"), 0);
    h.step();
    EXPECT_EQ(glass.getPosition(), Vec2(377, 681));
    EXPECT_EQ(glass.getTextureFile(), "L1_Glass_2.png");
    ASSERT_EQ(count("mom_drink.mp3"), 1);
    EXPECT_TRUE(h.audio().effects().back().loop);

    stepUntil(hit + 0.3 + 0.7 + 1.0);
    EXPECT_TRUE(h.audio().activeEffects().empty());  // the drinking stopped
    stepUntil(hit + kPlays[5].toNext);
    EXPECT_EQ(glass.getPosition(), Vec2(-377, 681));
    EXPECT_EQ(glass.getTextureFile(), "L1_Glass_1.png");
}

TEST_F(Level1Test, TheScannerRollsInSweepsTheBellyWhileTheScanAppearsAndRollsAway) {
    playUntil(6);
    Node& machine = node("machineSprite");
    Node& probe = node("probeSprite");
    Node& scan = node("sonogramSprite");
    const Vec2 rest = probe.getPosition();
    const double tap = tapCell(6);

    stepUntil(tap + 0.7);
    EXPECT_EQ(machine.getPosition(), Vec2(107, 485));
    EXPECT_EQ(effects().back(), "sonogrambaby.mp3");
    EXPECT_EQ(probe.getPosition(), rest);
    EXPECT_EQ(scan.getOpacity(), 0);
    // One move of 0.7 s to each point of the sweep, the last back at rest.
    const Vec2 sweep[] = {{224, 118}, {224, 100}, {200, 118}, {224, 100}, {224, 118},
                          {153, 100}, {224, 118}, {153, 118}, {215, 118}};
    double t = tap + 0.7;
    for (const Vec2& p : sweep) {
        t += 0.7;
        stepUntil(t);
        EXPECT_NEAR(probe.getPositionX(), p.x, 0.01) << t - tap;
        EXPECT_NEAR(probe.getPositionY(), p.y, 0.01) << t - tap;
        // The scan fades in over 5 s from the machine's arrival.
        const double fade = std::min(1.0, (t - tap - 0.7) / 5.0);
        EXPECT_NEAR(scan.getOpacity(), 255 * fade, 1.0) << t - tap;
    }
    EXPECT_EQ(probe.getPosition(), rest);

    stepUntil(tap + kPlays[6].toNext - kFrame);
    EXPECT_EQ(h.recorder().ofKind("effects_stopped").size(), 4u);  // earlier phases' only
    EXPECT_EQ(machine.getPosition(), Vec2(107, 485));
    h.step();
    EXPECT_EQ(h.recorder().ofKind("effects_stopped").size(), 5u);
    h.advance(1.0);
    EXPECT_EQ(machine.getPosition(), Vec2(-1500, 485));
}

// ============================================================================
// The room
// ============================================================================

TEST_F(Level1Test, TheMotherBlinksForAMomentEveryTwoSecondsAndTheRingPulsesForever) {
    Node& blink = node("momBlink");
    Node& ring = node("targetRing");
    EXPECT_FALSE(blink.isVisible());
    EXPECT_FALSE(ring.isVisible());
    std::vector<double> shown, hidden;
    std::vector<double> ringSmall, ringFull;  // times the ring is at 0.9 and back at 1.0
    bool wasShown = false;
    const double end = h.now() + 3 * 2.3 + 0.1;
    while (h.now() < end) {
        h.step();
        if (blink.isVisible() != wasShown) {
            wasShown = blink.isVisible();
            (wasShown ? shown : hidden).push_back(h.now());
        }
        if (std::abs(ring.getScaleX() - 0.9f) < 1e-4f) ringSmall.push_back(h.now());
        if (!ringSmall.empty() && std::abs(ring.getScaleX() - 1.0f) < 1e-4f &&
            (ringFull.empty() || ringFull.back() < ringSmall.back()))
            ringFull.push_back(h.now());
    }
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_EQ(hidden.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(hidden[i] - shown[i], 0.3, kTimeTol) << i;
        if (i > 0) {
            EXPECT_NEAR(shown[i] - hidden[i - 1], 2.0, kTimeTol) << i;
        }
    }
    // Down to 0.9 in 0.6 s and back in 0.6 s, round after round.
    ASSERT_GE(ringSmall.size(), 5u);
    ASSERT_GE(ringFull.size(), 5u);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_NEAR(ringSmall[i] - ringSmall[i - 1], 1.2, kTimeTol) << i;
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(ringFull[i] - ringSmall[i], 0.6, kTimeTol) << i;
}

TEST_F(Level1Test, TheMenuButtonStandsAFewPointsRightOfTheOtherLevelsAndOpensThePopup) {
    EXPECT_EQ(node("menuButton").getPosition(), Vec2(70, 1040));
    h.tap(onScreen({70, 1040}));
    EXPECT_NE(h.find("Exitpopup"), nullptr);
}

// ============================================================================
// The finale and restart
// ============================================================================

TEST_F(Level1Test, AfterTheFinaleThePanelIsGoneAndNoToolCanBePicked) {
    std::vector<Vec2> cellsBefore;
    for (int i = 1; i <= 6; ++i) cellsBefore.push_back(cell(i));
    ASSERT_GE(playToFinale(), 0);
    h.advance(0.5);
    EXPECT_FLOAT_EQ(node("toolPanel").getPositionX(), 1200);

    const long taps = count("TapButton.mp3");
    std::vector<Vec2> places;
    for (int i = 1; i <= 6; ++i) places.push_back(node(at("toolSprites", i)).getPosition());
    for (int i = 1; i <= 6; ++i) {
        tapCell(i);                       // where the cells are now
        h.touchDown(cellsBefore[i - 1]);  // where they were
        h.step();
        h.touchUp(cellsBefore[i - 1]);
        h.step();
    }
    EXPECT_EQ(count("TapButton.mp3"), taps);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(node(at("toolSprites", i)).getPosition(), places[i - 1]) << i;

    // The frame's buttons still answer.
    h.tap("moreAppsButton");
    EXPECT_EQ(moreApps, 1);
    h.tap("menuButton");
    EXPECT_NE(h.find("Exitpopup"), nullptr);
    EXPECT_TRUE(isRectAdopen);
    EXPECT_EQ(count("TapButton.mp3"), taps + 2);
}

TEST_F(Level1Test, TheBackKeyStillOpensThePopupAboveTheOverlay) {
    ASSERT_GE(playToFinale(), 0);
    h.backKey();
    Node* popup = h.find("Exitpopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(isRectAdopen);
    const auto& drawn = layer().getSortedChildren();
    const auto pos = [&](Node* n) { return std::find(drawn.begin(), drawn.end(), n) - drawn.begin(); };
    EXPECT_GT(pos(popup), pos(h.find("LevelDone")));
}

TEST_F(Level1Test, RestartFromTheOverlayReplaysTheLevelBehindAFadeWithNoAd) {
    ASSERT_GE(playToFinale(), 0);
    const double shown = h.now();
    Node* oldLayer = &layer();
    const int adsBefore = Ads_Value;
    const std::size_t lookupsBefore = h.jni().lookups().size();
    stepUntil(shown + kPanelPopIn);

    h.tap("panelButtons[2]");
    ASSERT_NE(h.find("Level1_MomCheckUp"), nullptr);
    EXPECT_NE(h.find("Level1_MomCheckUp"), oldLayer);
    EXPECT_EQ(h.find("LevelDone"), nullptr);

    h.advance(1.0);                       // the fade
    EXPECT_EQ(interstitials.size(), 1u);  // the finale's, no second one
    EXPECT_EQ(Ads_Value, adsBefore);
    for (std::size_t i = lookupsBefore; i < h.jni().lookups().size(); ++i)
        EXPECT_NE(h.jni().lookups()[i].name, java::kInterstitialAd.name);
    EXPECT_EQ(icon(1), 255);
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(icon(i), 150) << i;
    EXPECT_GE(dragToTarget(1), 0);
    EXPECT_EQ(effects().back(), "heartbeat.mp3");
}

// ============================================================================
// A drag under the exit popup
// ============================================================================

TEST_F(Level1Test, ADragUnderWayWhenThePopupOpensStillLands) {
    h.advance(1.0);  // the back key is live after a second
    const Vec2 from = cell(1);
    const Vec2 aim = onScreen(node("targetMarker").getPosition() - level1::kToolPlays[1].probeOffset);
    h.touchDown(from);
    h.step();
    h.touchMove(from + (aim - from) * 0.3f);
    h.step();
    h.backKey();
    ASSERT_NE(h.find("Exitpopup"), nullptr);
    ASSERT_TRUE(isRectAdopen);
    EXPECT_TRUE(node("targetRing").isVisible());

    h.touchMove(aim);
    h.step();
    EXPECT_FALSE(node("targetRing").isVisible());
    EXPECT_EQ(effects().back(), "heartbeat.mp3");
    h.touchUp(aim);
    h.step();
}

TEST_F(Level1Test, ATouchThatBeginsUnderThePopupPicksNothing) {
    h.advance(1.0);
    h.backKey();
    ASSERT_TRUE(isRectAdopen);
    const long taps = count("TapButton.mp3");
    const Vec2 place = node("toolSprites[1]").getPosition();
    h.touchDown(cell(1));
    h.step();
    EXPECT_EQ(node("toolSprites[1]").getPosition(), place);
    EXPECT_TRUE(node("toolIcons[1]").isVisible());
    EXPECT_EQ(count("TapButton.mp3"), taps);
}

// ============================================================================
// From the menus
// ============================================================================

TEST(Level1FromTheMenus, TheLevelOneButtonOpensTheCheckUpThroughTheLoadingScreen) {
    leveltest::LaunchedGame game;
    Harness& h = game.h;
    leveltest::openFromTheMenus(h, 1);
    EXPECT_EQ(WhichLevel, 1);
    const auto scenes = h.recorder().ofKind("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back().get("name"), "Level1_MomCheckUp");
    ASSERT_NE(h.find("toolIcons[1]"), nullptr);
    EXPECT_EQ(h.find("toolIcons[1]")->getOpacity(), 255);
}

}  // namespace
