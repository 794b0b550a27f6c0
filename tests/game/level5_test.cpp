// Level 5, the baby's bath, played through the headless backend.
//
// Index: fixture and play helpers; a whole play; the bath at the start; the
// tap; the soap; the shampoo and its rub; the shower; the towel and the
// hearts; a tool let go short of its goal; steps that change nothing; leaving
// with the water running; from the menus and restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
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

constexpr double kOfferDelay = 1.0;
constexpr double kFlyBack = 0.5;     // a drag tool let go short of its goal
constexpr double kToolHome = 1.5;    // a used tool glides home 0.5 s, then 1.0 s to its burst
constexpr double kFilled = 1.0;      // the water waits 0.6 s, then two frames of 0.2 s
constexpr double kPourToRub = 2.5;   // the rub starts 2.0 s after the pour, its hand 0.5 s later
constexpr double kRubToBurst = 0.5;  // the rub done to its burst
constexpr double kPanelPopIn = 1.6;  // the overlay's panel: wait 1.0, 0.3 up, 0.3 down
constexpr float kPos = 0.01f;        // positions, in points

// Phases, as the level numbers them: each offers the icon of its number.
constexpr int kToy = 1, kSoap = 2, kShampoo = 3, kShower = 4, kTowel = 5;

// A point of the level layer no tool's goal is near (the soap's spots, the
// head, the shower's bubbles with its probe 150 right and 170 below, the
// water drops under the towel).
const Vec2 kAwayFromGoals{620, 330};

std::string phaseName(const ::testing::TestParamInfo<int>& param) {
    const char* names[] = {"", "Toy", "Soap", "Shampoo", "Shower", "Towel"};
    return names[param.param];
}

// Name, visibility, opacity, tag, position, scale and running actions of a
// node and everything under it, in drawing order: what a step may change.
void snapshot(const Node& n, std::vector<std::string>& out) {
    char line[256];
    std::snprintf(line, sizeof line, "%s v%d o%d t%d (%.2f,%.2f) s%.3f a%zu", n.getName().c_str(),
                  n.isVisible() ? 1 : 0, n.getOpacity(), n.getTag(), n.getPositionX(), n.getPositionY(),
                  n.getScaleX(), n.getNumberOfRunningActions());
    out.push_back(line);
    for (const auto& child : n.getChildren()) snapshot(*child, out);
}

// The shared level fixture with the bath's own ways in.
class Level5Test : public leveltest::LevelTest {
protected:
    Level5Test() : LevelTest(level5::kInfo) {}

    Level5_BabyBath& level() { return static_cast<Level5_BabyBath&>(layer()); }
    bool shown(const std::string& name) { return node(name).isVisible(); }
    int opacity(const std::string& name) { return node(name).getOpacity(); }
    // The touch as the level sees it, in its layer's space.
    Vec2 inLayer(Vec2 design) { return layer().convertToNodeSpace(design); }
    Vec2 cell(int icon) { return h.centreOf(level5::cell(icon)); }
    int heartsShown() {
        int n = 0;
        for (int k = 0; k < 15; ++k) n += shown(at("hearts", k)) ? 1 : 0;
        return n;
    }
    long taps() { return count(leveltest::kTapSound); }
    std::size_t stopAlls() { return h.recorder().ofKind("effects_stopped").size(); }
    double waitShown(const std::string& name, double limit = 5.0) {
        return stepUntil([&] { return shown(name); }, limit);
    }

    // Plays the phases before `phase` and waits until its icon is offered;
    // phase 0 is the tap, offered from the start.
    void playUntil(int phase) {
        for (int p = 0; p < phase; ++p) ASSERT_TRUE(level5::kPhasePlays[p](*this)) << "phase " << p;
        if (phase > 0) {
            ASSERT_GE(waitOffered(level5::icon(phase)), 0) << "icon " << phase << " never offered";
        }
    }
    // playUntil's phase 3, on to the shampoo poured and the rub hand showing.
    void pourAndWaitForTheRub() {
        playUntil(kShampoo);
        ASSERT_TRUE(level5::pourShampoo(*this));
        ASSERT_GE(waitShown("rubHand"), 0);
    }
    // Holds the finger down on `from` (design space) and makes one move a
    // few points away; the time of the move.
    double downAndMove(Vec2 from, Vec2 to) {
        h.touchDown(from);
        h.step();
        h.touchMove(to);
        h.step();
        return h.now();
    }
    void up(Vec2 at) {
        h.touchUp(at);
        h.step();
    }
};

// ============================================================================
// A whole play
// ============================================================================

TEST_F(Level5Test, AWholePlayOffersEachToolOnTimeAndEndsWithTheAdAndTheOverlay) {
    // The tap, on and, once the tub is full, off.
    const double on = tapNode("tapKnob");
    EXPECT_NEAR(waitShown("tapHand"), on + kFilled, kTimeTol);
    const double off = tapNode("tapKnob");
    EXPECT_NEAR(waitOffered(level5::icon(kToy)), off + kOfferDelay, kTimeTol);

    const double toy = tapNode(level5::cell(kToy));
    EXPECT_TRUE(shown("bathToy"));
    EXPECT_NEAR(waitOffered(level5::icon(kSoap)), toy + 0.6 + kOfferDelay, kTimeTol);

    // The soap, to each spot until its bubble shows; two hearts a bubble,
    // three for the last, and never the last two of the bar.
    h.touchDown(cell(kSoap));
    h.step();
    for (int k = 0; k < 6; ++k) {
        const std::string bubble = at("soapBubbles", k);
        ASSERT_TRUE(level5::rubAround(*this, h.centreOf(bubble), [&] { return shown(bubble); })) << bubble;
        EXPECT_EQ(heartsShown(), k < 5 ? 2 * (k + 1) : 13) << bubble;
    }
    const double soaped = h.now();
    up(cell(kSoap));
    EXPECT_NEAR(waitOffered(level5::icon(kShampoo)), soaped + kToolHome + kOfferDelay, kTimeTol);

    const double poured = dragProbe({level5::cell(kShampoo), {0, 0}, [&] { return !shown("targetRing"); }});
    ASSERT_GE(poured, 0);
    EXPECT_NEAR(waitShown("rubHand"), poured + kPourToRub, kTimeTol);
    EXPECT_EQ(heartsShown(), 0);  // hidden as the bar slid back in
    const Vec2 foam = h.centreOf("shampooFoam");
    h.touchDown(foam);
    h.step();
    ASSERT_TRUE(level5::rubAround(*this, foam, [&] { return node("shampooFoam").getTag() == 10; }));
    const double rubbed = h.now();
    up(foam);
    // 51 steps, one every other frame, wipe the foam before the third small
    // bubble can show; the gone foam fills the bar.
    EXPECT_EQ(opacity("shampooFoam"), 0);
    int bubbles = 0;
    for (int k = 0; k < 5; ++k) bubbles += shown(at("foamBubbles", k)) ? 1 : 0;
    EXPECT_EQ(bubbles, 2);
    EXPECT_EQ(heartsShown(), 15);
    EXPECT_NEAR(waitOffered(level5::icon(kShower)), rubbed + kRubToBurst + kOfferDelay, kTimeTol);

    h.touchDown(cell(kShower));
    h.step();
    for (const char* row : {"foamBubbles[0]", "soapBubbles[0]"}) {
        ASSERT_TRUE(level5::rubAround(*this, level5::showerFingerFor(*this, row), [&] {
            return opacity(row) == 0;
        })) << row;
    }
    const double rinsed = h.now();
    up(cell(kShower));
    for (int k = 0; k < 6; ++k) EXPECT_EQ(opacity(at("soapBubbles", k)), 0) << k;
    for (int k = 0; k < 5; ++k) EXPECT_EQ(opacity(at("foamBubbles", k)), 0) << k;
    EXPECT_EQ(opacity("waterDrops"), 255);  // the rinse left the baby wet
    EXPECT_EQ(heartsShown(), 15);
    EXPECT_FALSE(static_cast<engine::ParticleSystem&>(node("showerSpray")).isActive());
    EXPECT_NEAR(waitOffered(level5::icon(kTowel)), rinsed + kToolHome + kOfferDelay, kTimeTol);

    h.touchDown(cell(kTowel));
    h.step();
    ASSERT_TRUE(level5::rubAround(*this, h.centreOf("waterDrops"),
                                  [&] { return node("waterDrops").getTag() == 10; }));
    const double dried = h.now();
    up(cell(kTowel));
    EXPECT_EQ(heartsShown(), 15);

    const double overlay = waitFor("LevelDone", 5.0);
    EXPECT_NEAR(overlay, dried + kToolHome, kTimeTol);
    Node& done = node("LevelDone");
    EXPECT_EQ(done.getParent(), &layer());
    EXPECT_EQ(done.getLocalZOrder(), 100);
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_NEAR(interstitials[0], overlay, kTimeTol);

    // One burst a rub phase, at its own place and time.
    struct Burst {
        double t;
        Vec2 at;  // in the layer
    };
    const Burst bursts[] = {{soaped + kToolHome, {391, 687}},
                            {rubbed + kRubToBurst, {376, 894}},
                            {rinsed + kToolHome, {376, 603}},
                            {dried + kToolHome, {376, 603}}};
    std::vector<engine::headless::TraceEvent> made;
    for (const auto& e : h.recorder().ofKind("particles"))
        if (e.get("file") == leveltest::kCompletionBurst) made.push_back(e);
    ASSERT_EQ(made.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 place = onScreen(bursts[i].at);
        EXPECT_NEAR(made[i].t, bursts[i].t, kTimeTol) << i;
        EXPECT_NEAR(std::stod(made[i].get("x")), place.x, 0.1) << i;
        EXPECT_NEAR(std::stod(made[i].get("y")), place.y, 0.1) << i;
    }

    // Sounds in order, each praise standing for whichever was drawn and the
    // towel's rub sounds, at most one every 0.79 s, as one entry.
    std::vector<std::string> heard;
    double lastRub = -1;
    for (const auto& e : h.audio().effects()) {
        EXPECT_EQ(e.loop, e.file == "shower.mp3") << e.file;
        EXPECT_EQ(e.pitch, 1.0f);
        EXPECT_EQ(e.pan, 0.0f);
        EXPECT_EQ(e.gain, 1.0f);
        if (e.file == "towel RUB.mp3") {
            if (lastRub >= 0) {
                EXPECT_GE(e.t - lastRub, 0.79 - kTimeTol);
            }
            lastRub = e.t;
            if (heard.back() == e.file) continue;
        }
        heard.push_back(isPraise(e.file) ? "praise" : e.file);
    }
    // clang-format off
    const std::vector<std::string> expected = {
        "TapButton.mp3", "shower.mp3",                                        // the tap on
        "TapButton.mp3",                                                      // and off
        "TapButton.mp3",                                                      // the toy
        "TapButton.mp3", "praise",        "particle 1.mp3",                   // the soap
        "TapButton.mp3", "oil_drop.mp3",  "oil_drop.mp3",  "oil_drop.mp3",    // the shampoo
        "praise",        "particle 1.mp3",                                    // its rub
        "TapButton.mp3", "shower.mp3",    "praise",        "particle 1.mp3",  // the shower
        "TapButton.mp3", "towel RUB.mp3", "praise",        "particle 1.mp3",  // the towel
    };
    // clang-format on
    EXPECT_EQ(heard, expected);
    // The tap off, the shower off and the towel done stop the sounds; no
    // loop is left playing.
    EXPECT_EQ(stopAlls(), 3u);
    for (unsigned id : h.audio().activeEffects())
        for (const auto& e : h.audio().effects())
            if (e.id == id) {
                EXPECT_FALSE(e.loop) << e.file << " still playing";
            }
}

// ============================================================================
// The bath at the start
// ============================================================================

TEST_F(Level5Test, AtTheStartOnlyTheTapIsOfferedAndTheToolsWaitOffScreen) {
    EXPECT_TRUE(shown("tapHand"));
    EXPECT_EQ(node("tapKnob").getTag(), 10);
    EXPECT_EQ(opacity("tapKnob"), 255);
    EXPECT_EQ(node("handSprite").getPosition(), Vec2(2000, 1000));  // no hint hand yet
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(opacity(level5::icon(i)), 150) << i;

    struct Parked {
        const char* name;
        Vec2 at;
    };
    const Parked parked[] = {
        {"toolSprites[1]", {3840, 512}}, {"toolSprites[2]", {3840, 512}}, {"toolSprites[3]", {3840, 512}},
        {"toolSprites[4]", {3840, 512}}, {"showerSpray", {1580, 1410}},   {"showerProbe", {383, 7200}},
        {"heartBar", {-168, 535}},
    };
    h.advance(2.0);
    for (const Parked& p : parked) {
        EXPECT_EQ(node(p.name).getPosition(), p.at) << p.name;
        EXPECT_FALSE(inSight(p.name)) << p.name;
    }
    auto& spray = static_cast<engine::ParticleSystem&>(node("showerSpray"));
    EXPECT_FALSE(spray.isActive());
    EXPECT_EQ(spray.getParticleCount(), 0u);
    EXPECT_FLOAT_EQ(spray.getRotation(), -70);
    EXPECT_FLOAT_EQ(spray.getScaleX(), 0.8f);

    // The panel answers nothing while the tub is empty, filling or full.
    for (int round = 0; round < 3; ++round) {
        for (int i = 1; i <= 3; ++i) tapNode(level5::cell(i));
        if (round == 0) tapNode("tapKnob");
        h.advance(0.5);
    }
    EXPECT_EQ(taps(), 1);  // the knob's
    EXPECT_FALSE(shown("bathToy"));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(node(at("toolSprites", i)).getPosition(), Vec2(3840, 512)) << i;
}

TEST_F(Level5Test, TheBabyBlinksEveryTwoAndAHalfSecondsAndTheToyBobsEveryFour) {
    const auto [blinks, unblinks] = watchShowings("babyBlink", h.now() + 3 * 2.5);
    ASSERT_EQ(blinks.size(), 3u);
    ASSERT_EQ(unblinks.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(unblinks[i] - blinks[i], 0.3, kTimeTol) << i;
        if (i > 0) {
            EXPECT_NEAR(blinks[i] - blinks[i - 1], 2.5, kTimeTol) << i;
        }
    }
    // The toy bobs all along, seen or not: 10 points down in 2 s and back.
    Node& toy = node("bathToy");
    const double start = 4.0 * std::ceil(h.now() / 4.0);
    stepUntil(start + 2.0);
    EXPECT_NEAR(toy.getPositionY(), 340, 0.2);
    stepUntil(start + 4.0);
    EXPECT_NEAR(toy.getPositionY(), 350, 0.2);
}

// ============================================================================
// The tap
// ============================================================================

TEST_F(Level5Test, TheKnobIgnoresTapsWhileTheTubFillsAndForGoodAfterItsSecondTurn) {
    Node& knob = node("tapKnob");
    const double on = tapNode("tapKnob");
    EXPECT_EQ(knob.getOpacity(), 254);
    EXPECT_FALSE(shown("tapHand"));
    ASSERT_EQ(effects().back(), "shower.mp3");
    EXPECT_TRUE(h.audio().effects().back().loop);

    // Filling: the hand is away, so the knob answers nothing.
    for (double when : {0.2, 0.5, 0.9}) {
        stepUntil(on + when);
        tapNode("tapKnob");
        EXPECT_EQ(knob.getOpacity(), 254) << when;
    }
    EXPECT_EQ(taps(), 1);
    EXPECT_EQ(count("shower.mp3"), 1);
    stepUntil(on + kFilled);
    EXPECT_FLOAT_EQ(knob.getRotation(), -360);
    EXPECT_EQ(sprite("tapSprite").getTextureFile(), "L5_Tap3.png");
    EXPECT_EQ(sprite("bathWater").getTextureFile(), "L5_Water3.png");
    EXPECT_TRUE(shown("bathWater"));
    EXPECT_TRUE(shown("tapHand"));

    const std::size_t stopsBefore = stopAlls();
    const double off = tapNode("tapKnob");
    EXPECT_EQ(knob.getOpacity(), 253);
    EXPECT_EQ(knob.getTag(), 9);
    EXPECT_EQ(sprite("tapSprite").getTextureFile(), "L5_Tap1.png");
    EXPECT_EQ(stopAlls(), stopsBefore + 1);
    stepUntil(off + 0.5);
    EXPECT_FLOAT_EQ(knob.getRotation(), 0);

    // Closed for good: the hand stays away and the knob never turns again.
    for (int k = 0; k < 4; ++k) {
        h.advance(1.7);
        tapNode("tapKnob");
    }
    EXPECT_FALSE(shown("tapHand"));
    EXPECT_EQ(knob.getOpacity(), 253);
    EXPECT_FLOAT_EQ(knob.getRotation(), 0);
    EXPECT_EQ(taps(), 2);  // on and off, none after
    EXPECT_EQ(count("shower.mp3"), 1);
}

// ============================================================================
// The soap
// ============================================================================

TEST_F(Level5Test, ASoapStrokeRevealsTheSpotsItCrossesNoCloserThanThreeTenthsOfASecondAndOnlyWhileMoving) {
    playUntil(kSoap);
    // Spots 1 and 4 lie one above the other at x 318: a quick stroke from
    // one to the other, then small moves there.
    h.touchDown(cell(kSoap));
    h.step();
    double first = -1, second = -1;
    for (int k = 0; k <= 40 && second < 0; ++k) {
        const float x = k > 10 ? 318.0f + (k % 2 == 0 ? 2.0f : -2.0f) : 318.0f;
        h.touchMove(onScreen({x, 672 + 146.0f * static_cast<float>(std::min(k, 10)) / 10}));
        h.step();
        if (first < 0 && shown("soapBubbles[1]")) first = h.now();
        if (second < 0 && shown("soapBubbles[4]")) second = h.now();
    }
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    // The first move after the wait: 0.3 s is 18 frames, the wait is over
    // after the nineteenth.
    EXPECT_NEAR(second - first, 19 * kFrame, kTimeTol);
    EXPECT_EQ(heartsShown(), 4);

    // At once onto spot 3 and held still there, long past the wait: it
    // shows only with the next move.
    const Vec2 spot3 = h.centreOf("soapBubbles[3]");
    h.touchMove(spot3);
    h.step();
    EXPECT_FALSE(shown("soapBubbles[3]"));
    h.advance(1.0);
    EXPECT_FALSE(shown("soapBubbles[3]"));
    h.touchMove(spot3 + Vec2(1, 0));
    h.step();
    EXPECT_TRUE(shown("soapBubbles[3]"));
    EXPECT_EQ(heartsShown(), 6);
    up(spot3);
}

// ============================================================================
// The shampoo and its rub
// ============================================================================

TEST_F(Level5Test, TheShampooLandsOnTheHeadPoursThreeDropsAndBuildsTheFoam) {
    playUntil(kShampoo);
    const long touches = taps();
    const double poured = dragProbe({level5::cell(kShampoo), {0, 0}, [&] { return !shown("targetRing"); }});
    ASSERT_GE(poured, 0);
    Node& bottle = node("toolSprites[2]");
    EXPECT_EQ(bottle.getPosition(), Vec2(456, 900));
    EXPECT_FALSE(shown("toolIcons[3]"));
    EXPECT_EQ(opacity("toolIcons[3]"), 150);

    // Touch is off while it pours: the panel and the foam answer nothing.
    tapNode(level5::cell(kShampoo));
    tapNode("shampooFoam");
    EXPECT_EQ(taps(), touches + 1);

    const int foamAfter[] = {85, 170, 255};
    for (int k = 0; k < 3; ++k) {
        stepUntil(poured + 0.5 * k + kFrame);
        EXPECT_EQ(count("oil_drop.mp3"), k + 1) << k;
        EXPECT_TRUE(shown(at("shampooDrops", k))) << k;
        stepUntil(poured + 0.5 * k + 0.5 + 0.2);  // the fall, then the foam's fade
        EXPECT_FALSE(shown(at("shampooDrops", k))) << k;
        EXPECT_EQ(opacity("shampooFoam"), foamAfter[k]) << k;
    }
    // The bottle stands up, pours for 2 s, tilts back and goes home in 1.0 s;
    // its icon shows again as it hides, still not offered.
    stepUntil(poured + 3.0);
    EXPECT_FLOAT_EQ(bottle.getRotation(), 29);
    EXPECT_FALSE(shown("toolSprites[2]"));
    EXPECT_TRUE(shown("toolIcons[3]"));
    EXPECT_EQ(opacity("toolIcons[3]"), 150);
    EXPECT_TRUE(shown("rubHand"));
    EXPECT_EQ(count("particle 1.mp3"), 1);  // the soap's only: no celebration here
}

TEST_F(Level5Test, FiveSmallBubblesEndTheRubBeforeTheFoamIsGoneAndFillTheWholeBar) {
    pourAndWaitForTheRub();
    const Vec2 foam = h.centreOf("shampooFoam");
    h.touchDown(foam);
    h.step();
    // One move a second, each the first after the foam's wait: one small
    // bubble and 5 of the foam's opacity each.
    double last = 0;
    for (int b = 1; b <= 5; ++b) {
        if (b > 1) h.advance(1.0 + kFrame);
        h.touchMove(foam + Vec2(static_cast<float>(b % 2 == 0 ? 4 : -4), 0));
        h.step();
        last = h.now();
        int bubbles = 0;
        for (int k = 0; k < 5; ++k) bubbles += shown(at("foamBubbles", k)) ? 1 : 0;
        EXPECT_EQ(bubbles, b);
        EXPECT_FALSE(shown("rubHand"));
        if (b < 5) {
            EXPECT_EQ(opacity("shampooFoam"), 255 - 5 * b);
            EXPECT_EQ(node("shampooFoam").getTag(), -1);
            EXPECT_LT(heartsShown(), 15);
        }
    }
    EXPECT_EQ(opacity("shampooFoam"), 0);
    EXPECT_EQ(node("shampooFoam").getTag(), 10);
    EXPECT_EQ(heartsShown(), 15);

    // More rubbing changes nothing; the burst comes half a second later.
    h.touchMove(foam);
    h.step();
    up(foam);
    EXPECT_FALSE(shown("rubHand"));  // the rub is over, its hand stays away
    stepUntil(last + kRubToBurst - kFrame);
    EXPECT_EQ(count("particle 1.mp3"), 1);
    EXPECT_EQ(heartsShown(), 15);  // still on the bar as it slides out
    EXPECT_LT(node("heartBar").getPositionX(), 0);
    h.step();
    EXPECT_EQ(count("particle 1.mp3"), 2);
    EXPECT_FLOAT_EQ(node("heartBar").getPositionX(), -168);
    // The bar's hearts stayed on it as it slid out; the next step hides them
    // as it slides back.
    EXPECT_EQ(heartsShown(), 0);
    EXPECT_GT(node("heartBar").getNumberOfRunningActions(), 0u);
}

// A touch rubs from where it meets the foam once the rub is offered (its
// hand shows): begun beside the foam and slid onto it, or on the foam.
TEST_F(Level5Test, AFingerRubsFromWhereItMeetsTheFoamOnceItsHandShows) {
    pourAndWaitForTheRub();
    const Vec2 foam = h.centreOf("shampooFoam");
    const Vec2 beside = foam + Vec2(0, -150);
    // Kept beside the foam, a stroke does nothing.
    downAndMove(beside, beside + Vec2(4, 0));
    level5::rubAround(
        *this, beside, [] { return false; }, 0.3);
    EXPECT_EQ(opacity("shampooFoam"), 255);
    EXPECT_TRUE(shown("rubHand"));
    // Slid onto it, the same touch rubs there.
    h.touchMove(foam);
    h.step();
    EXPECT_EQ(opacity("shampooFoam"), 250);
    EXPECT_FALSE(shown("rubHand"));
    up(foam);
    EXPECT_TRUE(shown("rubHand"));

    // Begun on it, the foam thins and the hand hides; let go, it shows again.
    downAndMove(foam, foam + Vec2(4, 0));
    EXPECT_EQ(opacity("shampooFoam"), 245);
    EXPECT_FALSE(shown("rubHand"));
    up(foam);
    EXPECT_TRUE(shown("rubHand"));
}

// The finger that brought the bottle may still be down when the rub hand
// comes: moving on the foam, it rubs then, and not before.
TEST_F(Level5Test, AFingerStillDownFromThePourRubsOnceTheRubHandShows) {
    playUntil(kShampoo);
    Vec2 finger = cell(kShampoo);
    h.touchDown(finger);
    h.step();
    const Vec2 head = h.centreOf("targetMarker");
    for (int k = 1; k <= 8 && shown("targetRing"); ++k) {
        h.touchMove(finger + (head - finger) * (static_cast<float>(k) / 8));
        h.step();
    }
    ASSERT_FALSE(shown("targetRing")) << "the bottle landed on the head";
    const Vec2 foam = h.centreOf("shampooFoam");
    int k = 0;
    const auto sway = [&] {
        h.touchMove(foam + Vec2(k++ % 2 ? 4.0f : -4.0f, 0));
        h.step();
    };
    const double limit = h.now() + kPourToRub + 1.0;
    while (!shown("rubHand") && h.now() < limit) sway();
    ASSERT_TRUE(shown("rubHand"));
    EXPECT_EQ(opacity("shampooFoam"), 255) << "no rub before the hand shows";
    sway();
    EXPECT_EQ(opacity("shampooFoam"), 250);
    EXPECT_FALSE(shown("rubHand"));
    ASSERT_TRUE(level5::rubAround(*this, foam, [&] { return node("shampooFoam").getTag() == 10; }));
    const double done = h.now();
    up(foam);
    EXPECT_NEAR(waitOffered(level5::icon(kShower)), done + kRubToBurst + kOfferDelay, kTimeTol);
}

// ============================================================================
// The shower
// ============================================================================

TEST_F(Level5Test, TheShowerRidesAtItsPickOffsetsThenAtItsMoveOffsetsAndGoesBackToThePickPoint) {
    playUntil(kShower);
    Node& head = node("toolSprites[3]");
    auto& spray = static_cast<engine::ParticleSystem&>(node("showerSpray"));
    Node& probe = node("showerProbe");
    auto expectAt = [](const Node& n, Vec2 want, const char* what) {
        EXPECT_NEAR(n.getPositionX(), want.x, kPos) << what;
        EXPECT_NEAR(n.getPositionY(), want.y, kPos) << what;
    };

    h.touchDown(cell(kShower));
    h.step();
    const Vec2 picked = inLayer(cell(kShower));
    EXPECT_TRUE(head.isVisible());
    expectAt(head, picked + Vec2(-450, -60), "head at the pick");
    expectAt(spray, picked + Vec2(-10, 50), "spray at the pick");
    expectAt(probe, picked + Vec2(-220, -150), "probe at the pick");
    EXPECT_TRUE(spray.isActive());
    EXPECT_EQ(effects().back(), "shower.mp3");
    EXPECT_TRUE(h.audio().effects().back().loop);

    const Vec2 moved = onScreen(kAwayFromGoals);
    h.touchMove(moved);
    h.step();
    expectAt(head, kAwayFromGoals + Vec2(-450, -60), "head after a move");
    expectAt(spray, kAwayFromGoals + Vec2(45, 51), "spray after a move");
    expectAt(probe, kAwayFromGoals + Vec2(150, -170), "probe after a move");
    h.step(10);
    EXPECT_GT(spray.getParticleCount(), 0u);

    const std::size_t stopsBefore = stopAlls();
    up(moved);
    const double let = h.now();
    EXPECT_FALSE(spray.isActive());
    EXPECT_EQ(probe.getPosition(), Vec2(3830, 700));
    EXPECT_EQ(stopAlls(), stopsBefore + 2);  // with the tool's release, then with the spray
    // Back to where the finger picked it, not to where it was shown.
    stepUntil(let + kFlyBack - kFrame);
    EXPECT_TRUE(head.isVisible());
    h.step();
    expectAt(head, picked, "head back home");
    EXPECT_FALSE(head.isVisible());
}

TEST_F(Level5Test, TheShowerFadesEachRowOnlyThroughItsFirstBubbleAndWetsTheBabyAsTheSoapGoes) {
    playUntil(kShower);
    h.touchDown(cell(kShower));
    h.step();
    // Over the fifth soap bubble, not the first: nothing fades.
    level5::rubAround(
        *this, level5::showerFingerFor(*this, "soapBubbles[5]"), [] { return false; }, 0.5);
    EXPECT_EQ(opacity("soapBubbles[5]"), 255);
    EXPECT_EQ(opacity("waterDrops"), 0);

    // Over the first: the whole row loses 5 every other frame and the drops
    // gain as much; the head's row stays.
    const Vec2 over = level5::showerFingerFor(*this, "soapBubbles[0]");
    const double from = h.now();
    ASSERT_TRUE(level5::rubAround(*this, over, [&] { return opacity("soapBubbles[0]") <= 155; }));
    EXPECT_NEAR(h.now() - from, 20 * 2 * kFrame, 2 * kFrame);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(opacity(at("soapBubbles", k)), 155) << k;
    EXPECT_EQ(opacity("waterDrops"), 100);
    EXPECT_EQ(opacity("foamBubbles[0]"), 255);
    EXPECT_EQ(heartsShown(), 0);  // the hearts follow the head's row
    up(over);
}

// ============================================================================
// The towel and the hearts
// ============================================================================

TEST_F(Level5Test, TheTowelDriesTheDropsAHeartAtATimeAndTheLastWhenTheyAreGone) {
    playUntil(kTowel);
    ASSERT_EQ(opacity("waterDrops"), 255);
    h.touchDown(cell(kTowel));
    h.step();
    EXPECT_TRUE(shown("pointerHand"));
    // The opacity at which each heart first showed, and the time of each wipe.
    std::vector<int> heartAt(15, -1);
    std::vector<double> wipes;
    int lastOpacity = 255;
    const bool dried = level5::rubAround(*this, h.centreOf("waterDrops"), [&] {
        if (opacity("waterDrops") != lastOpacity) {
            lastOpacity = opacity("waterDrops");
            wipes.push_back(h.now());
        }
        for (int k = 0; k < 15; ++k)
            if (heartAt[k] < 0 && shown(at("hearts", k))) heartAt[k] = lastOpacity;
        return node("waterDrops").getTag() == 10;
    });
    ASSERT_TRUE(dried);
    // Heart k when the drops first fall below 255 - 10 k; the last once gone.
    for (int k = 0; k < 14; ++k) EXPECT_EQ(heartAt[k], 250 - 10 * k) << k;
    EXPECT_EQ(heartAt[14], 0);
    ASSERT_EQ(wipes.size(), 51u);
    for (std::size_t i = 1; i < wipes.size(); ++i) EXPECT_GE(wipes[i] - wipes[i - 1], 0.1) << i;
    EXPECT_FALSE(shown("pointerHand"));
    EXPECT_EQ(opacity("toolIcons[5]"), 150);
    up(h.centreOf("waterDrops"));
}

// ============================================================================
// A tool let go short of its goal
// ============================================================================

class Level5ReleaseTest : public Level5Test, public ::testing::WithParamInterface<int> {};

TEST_P(Level5ReleaseTest, ALetGoToolFliesHomeWithTouchOffThenTheHintNudgesDownAgain) {
    const int phase = GetParam();
    // Where each phase's hint starts, and what shows while its tool is held.
    const Vec2 hintStarts[] = {{}, {184, 365}, {384, 365}, {550, 365}, {284, 365}, {484, 365}};
    const char* guides[] = {"", "", "pointerHand", "targetRing", "", "pointerHand"};
    playUntil(phase);
    Node& tool = node(at("toolSprites", phase - 1));
    Node& hand = node("handSprite");
    ASSERT_TRUE(hand.isVisible());

    h.touchDown(cell(phase));
    h.step();
    const Vec2 picked = inLayer(cell(phase));
    EXPECT_TRUE(tool.isVisible());
    EXPECT_FALSE(shown(level5::icon(phase)));
    EXPECT_FALSE(hand.isVisible());
    if (*guides[phase] != '\0') {
        EXPECT_TRUE(shown(guides[phase]));
    }
    h.touchMove(onScreen(kAwayFromGoals));
    h.step();
    const std::size_t stopsBefore = stopAlls();
    up(onScreen(kAwayFromGoals));
    const double let = h.now();
    EXPECT_GT(stopAlls(), stopsBefore);
    EXPECT_FALSE(shown("pointerHand"));
    EXPECT_FALSE(shown("targetRing"));

    // Touch is off while it flies: the cell does not answer.
    const long touches = taps();
    tapNode(level5::cell(phase));
    EXPECT_EQ(taps(), touches);

    stepUntil(let + kFlyBack - kFrame);
    EXPECT_FALSE(shown(level5::icon(phase)));
    EXPECT_FALSE(hand.isVisible());
    h.step();
    EXPECT_TRUE(shown(level5::icon(phase)));
    EXPECT_EQ(opacity(level5::icon(phase)), 255);
    EXPECT_FALSE(tool.isVisible());
    EXPECT_NEAR(tool.getPositionX(), picked.x, kPos);
    EXPECT_NEAR(tool.getPositionY(), picked.y, kPos);
    // The hint again, type 2: from its start, 15 points down in 0.3 s and back.
    EXPECT_TRUE(hand.isVisible());
    EXPECT_FLOAT_EQ(hand.getRotation(), -130);
    EXPECT_EQ(hand.getPosition(), hintStarts[phase]);
    stepUntil(let + kFlyBack + 0.3);
    EXPECT_NEAR(hand.getPositionX(), hintStarts[phase].x, kPos);
    EXPECT_NEAR(hand.getPositionY(), hintStarts[phase].y - 15, kPos);

    // And the tool can be picked again.
    h.touchDown(cell(phase));
    h.step();
    EXPECT_EQ(taps(), touches + 1);
    EXPECT_TRUE(tool.isVisible());
    up(cell(phase));
}

INSTANTIATE_TEST_SUITE_P(DragTools, Level5ReleaseTest, ::testing::Values(kSoap, kShampoo, kShower, kTowel),
                         phaseName);

// ============================================================================
// Steps that change nothing
// ============================================================================

TEST_F(Level5Test, StepsOutsideOneToSevenChangeNothing) {
    playUntil(kSoap);
    for (int n : {0, 8, -1}) {
        SCOPED_TRACE(n);
        std::vector<std::string> before, after;
        snapshot(layer(), before);
        level().SetNextTool(n);
        snapshot(layer(), after);
        EXPECT_EQ(after, before);
    }
}

TEST_F(Level5Test, TheShowersStepFoldsThePanelsFirstPageAtOnceAndUnfoldsTheSecond) {
    pourAndWaitForTheRub();
    const Vec2 foam = h.centreOf("shampooFoam");
    h.touchDown(foam);
    h.step();
    ASSERT_TRUE(level5::rubAround(*this, foam, [&] { return node("shampooFoam").getTag() == 10; }));
    up(foam);
    for (int c = 4; c <= 5; ++c) EXPECT_FALSE(inSight(at("toolCells", c))) << c;

    const double folded = stepUntil([&] { return node("toolCells[1]").getScaleX() == 0.0f; }, 2.0);
    ASSERT_GE(folded, 0);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(node(at("toolCells", c)).getScaleX(), 0.0f) << c;
    EXPECT_EQ(heartsShown(), 0);
    h.step();
    EXPECT_GT(node("toolCells[4]").getScaleX(), 0.0f);
    EXPECT_LT(node("toolCells[4]").getScaleX(), 1.0f);
    stepUntil(folded + 0.2);
    for (int c = 4; c <= 5; ++c) EXPECT_FLOAT_EQ(node(at("toolCells", c)).getScaleX(), 1.0f) << c;
    EXPECT_NEAR(waitOffered(level5::icon(kShower)), folded + kOfferDelay, kTimeTol);
}

// ============================================================================
// Leaving with the water running
// ============================================================================

TEST_F(Level5Test, LeavingThroughThePopupWithTheWaterRunningStopsItsLoop) {
    h.advance(1.0);  // the back key is live after a second
    tapNode("tapKnob");
    const unsigned loop = h.audio().effects().back().id;
    h.backKey();
    ASSERT_NE(h.find("Exitpopup"), nullptr);
    // Under the popup the tub goes on filling, and the knob answers nothing.
    h.advance(1.5);
    EXPECT_TRUE(shown("bathWater"));
    tapNode("tapKnob");
    EXPECT_EQ(opacity("tapKnob"), 254);
    h.tap("yesButton");
    h.advance(0.1);
    const auto active = h.audio().activeEffects();
    EXPECT_EQ(std::count(active.begin(), active.end(), loop), 0);
}

// ============================================================================
// From the menus, and restart
// ============================================================================

TEST(Level5FromTheMenus, TheLevelFiveButtonOpensTheBathThroughTheLoadingScreen) {
    leveltest::LaunchedGame game;
    Harness& h = game.h;
    leveltest::openFromTheMenus(h, 5);
    EXPECT_EQ(WhichLevel, 5);
    const auto scenes = h.recorder().ofKind("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back().get("name"), "Level5_BabyBath");
    ASSERT_NE(h.find("tapHand"), nullptr);
    EXPECT_TRUE(h.find("tapHand")->isVisible());
}

TEST_F(Level5Test, RestartFromTheOverlayOpensAFreshBathBehindAFadeWithNoAd) {
    ASSERT_TRUE(level5::playThrough(*this));
    ASSERT_GE(waitFor("LevelDone", 5.0), 0);
    h.advance(kPanelPopIn);
    Node* oldLayer = &layer();
    const int adsBefore = Ads_Value;
    h.tap("panelButtons[2]");
    ASSERT_NE(h.find("Level5_BabyBath"), nullptr);
    EXPECT_NE(h.find("Level5_BabyBath"), oldLayer);
    h.advance(1.0);  // the fade
    EXPECT_EQ(interstitials.size(), 1u);
    EXPECT_EQ(Ads_Value, adsBefore);
    EXPECT_TRUE(shown("tapHand"));
    EXPECT_EQ(opacity("tapKnob"), 255);
    EXPECT_FALSE(shown("bathWater"));
    EXPECT_EQ(heartsShown(), 0);
    ASSERT_TRUE(level5::playThrough(*this));
    EXPECT_GE(waitFor("LevelDone", 5.0), 0);
}

}  // namespace
