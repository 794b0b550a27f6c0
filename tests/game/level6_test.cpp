// Level 6, baby care, played through the headless backend.
//
// Index: fixture and the stages of a play; a whole play; the room at the
// start; the diaper change (spot order, the popup's block, the used diaper);
// the towel and the hearts; rubbing; the cream's rings; tools let go early;
// the button swaps; the outfits and the celebration.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommonClass.h"
#include "built_levels.h"
#include "engine/headless.h"

using namespace leveltest;

namespace {

constexpr double kFlyBack = 0.5;  // a tool let go early flies back, its icon returns
constexpr const char* kTap = leveltest::kTapSound;

// The play in stages: each stage begins once the previous one's work is
// done and the level offers the next thing to do.
enum Stage {
    kAtStart,
    kPopupOpen,   // the first spot's hand shows
    kBinReady,    // the lid is off, the used diaper may be picked
    kSecondHalf,  // the fresh diaper's first spot shows
    kTowel,       // the towel is offered
    kPowder,      // the powder is offered
    kPowderRub,   // the rubbing hand shows over the powder
    kOil,         // the oil is offered
    kOilRub,      // the rubbing hand shows over the oil
    kCream,       // the tube is offered
    kOutfits,     // the outfit buttons have grown in
};

class Level6Test : public leveltest::LevelTest {
protected:
    Level6Test() : LevelTest(level6::kInfo) {}

    // Plays on from the stage reached to `target`.
    void reach(Stage target) {
        while (stage < target) {
            advanceStage();
            if (HasFatalFailure()) return;
        }
    }

    int opacity(const std::string& name) { return node(name).getOpacity(); }
    int icon(int button) { return opacity(level6::icon(button)); }
    std::string picture(const std::string& name) { return sprite(name).getTextureFile(); }
    int hearts() {
        int n = 0;
        for (int k = 1; k <= 15; ++k) n += node(at("hearts", k)).isVisible() ? 1 : 0;
        return n;
    }
    // The finger down on `name`, a frame.
    Vec2 press(const std::string& name) {
        const Vec2 p = h.centreOf(name);
        h.touchDown(p);
        h.step();
        return p;
    }
    void moveOnce(Vec2 screen) {
        h.touchMove(screen);
        h.step();
    }
    void lift(Vec2 screen) {
        h.touchUp(screen);
        h.step();
    }
    // Somewhere on the room that no tool, target or button covers.
    Vec2 away() { return onScreen({620, 330}); }
    long effectsStopped() { return static_cast<long>(h.recorder().ofKind("effects_stopped").size()); }

    // When each tool (by button) was offered in the play so far.
    std::map<int, double> offered;
    Stage stage = kAtStart;

private:
    void advanceStage() {
        auto visible = [&](const char* name) { return [this, name] { return node(name).isVisible(); }; };
        switch (stage) {
            case kAtStart:
                tapNode(level6::cell(1));
                ASSERT_GE(stepUntil(visible("diaperHands[1]"), 2.0), 0);
                break;
            case kPopupOpen:
                ASSERT_TRUE(level6::tapSpots(*this, level6::kFirstHalf));
                ASSERT_GE(stepUntil([&] { return node("usedDiaper").getTag() == 10; }, 3.0), 0);
                break;
            case kBinReady:
                ASSERT_GE(dragProbe({"usedDiaper", {0, 0}, visible("binDiaper")}), 0);
                ASSERT_GE(stepUntil(visible("diaperHands[1]"), 5.0), 0);
                break;
            case kSecondHalf:
                ASSERT_TRUE(level6::tapSpots(*this, level6::kSecondHalf));
                offered[2] = waitOffered(level6::icon(2));
                ASSERT_GE(offered[2], 0);
                break;
            case kTowel:
                ASSERT_TRUE(level6::wipeNose(*this));
                offered[3] = waitOffered(level6::icon(3));
                ASSERT_GE(offered[3], 0);
                break;
            case kPowder:
                ASSERT_TRUE(level6::dropBottle(*this, 3));
                ASSERT_GE(stepUntil(visible("rubHand"), 5.0), 0);
                break;
            case kPowderRub:
                ASSERT_TRUE(level6::rubAway(*this, "bodyPowder"));
                offered[4] = waitOffered(level6::icon(4));
                ASSERT_GE(offered[4], 0);
                break;
            case kOil:
                ASSERT_TRUE(level6::dropBottle(*this, 4));
                ASSERT_GE(stepUntil(visible("rubHand"), 5.0), 0);
                break;
            case kOilRub:
                ASSERT_TRUE(level6::rubAway(*this, "bodyOil"));
                offered[5] = waitOffered(level6::icon(5));
                ASSERT_GE(offered[5], 0);
                break;
            case kCream:
                ASSERT_TRUE(level6::creamSpots(*this));
                offered[6] = waitOffered(level6::icon(6));
                ASSERT_GE(offered[6], 0);
                ASSERT_GE(stepUntil([&] { return node(level6::cell(8)).getScale() == 1.0f; }, 1.0), 0);
                break;
            case kOutfits:
                FAIL() << "the outfits are the last stage";
        }
        stage = static_cast<Stage>(stage + 1);
    }
};

// ============================================================================
// A whole play
// ============================================================================

TEST_F(Level6Test, AWholePlayRunsEachPhaseInTurnToTheCelebrationWithTheAdJustAfterIt) {
    reach(kOutfits);
    ASSERT_TRUE(leveltest::playTaps(*this, level6::kOutfits));

    // Every burst where its phase put it, in the layer's space.
    const Vec2 kBursts[] = {
        {645, 335}, {384, 514}, {384, 514},  // into the bin, the bin gone, the fresh diaper on
        {374, 677}, {379, 571}, {376, 871},  // the nose, the powder, the oil
        {378, 585},                          // the cream
        {377, 560}, {370, 841}, {378, 657},  // the dress, the cap, the teether
    };
    const auto bursts = h.recorder().ofKind("particles");
    std::vector<engine::headless::TraceEvent> completions;
    for (const auto& e : bursts)
        if (e.get("file") == leveltest::kCompletionBurst) completions.push_back(e);
    ASSERT_EQ(completions.size(), std::size(kBursts));
    for (std::size_t i = 0; i < completions.size(); ++i) {
        const Vec2 expected = onScreen(kBursts[i]);
        EXPECT_NEAR(std::strtod(completions[i].get("x").c_str(), nullptr), expected.x, 0.01) << i;
        EXPECT_NEAR(std::strtod(completions[i].get("y").c_str(), nullptr), expected.y, 0.01) << i;
    }

    // Each tool comes a second after its phase begins; the towel's phase
    // begins once the popup has stayed a second and folded away.
    struct Offer {
        int button;
        std::size_t afterBurst;
        double delay;
    };
    const Offer kOffers[] = {{2, 2, 1.0 + 0.5 + 1.0}, {3, 3, 1.0}, {4, 4, 1.0}, {5, 5, 1.0}, {6, 6, 0.0}};
    for (const Offer& o : kOffers) {
        EXPECT_NEAR(offered[o.button], completions[o.afterBurst].t + o.delay, kTimeTol)
            << "button " << o.button;
    }

    // The celebration once, with the interstitial right after it; no overlay.
    std::size_t celebration = 0, ad = 0;
    const auto& events = h.recorder().events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind == "particles" && events[i].get("file") == leveltest::kCelebrationBurst)
            celebration = i;
        if (events[i].kind == "jni" && events[i].get("method") == "interstitialAd") ad = i;
    }
    EXPECT_EQ(particles(leveltest::kCelebrationBurst), 1);
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_GT(ad, celebration);
    EXPECT_DOUBLE_EQ(events[ad].t, events[celebration].t);
    EXPECT_FALSE(has("LevelDone"));

    // Sounds in order: the praise lines stand for whichever was drawn, and the
    // towel's rubbing sound, repeated while it wipes, stands once.
    std::vector<std::string> heard;
    std::vector<double> rubs;
    for (const auto& e : h.audio().effects()) {
        EXPECT_EQ(e.loop, e.file == "powder1.mp3") << e.file;
        EXPECT_EQ(e.pitch, 1.0f);
        EXPECT_EQ(e.pan, 0.0f);
        EXPECT_EQ(e.gain, 1.0f);
        const std::string said = isPraise(e.file) ? "praise" : e.file;
        if (said == "towel RUB.mp3") rubs.push_back(e.t);
        if (said == "towel RUB.mp3" && !heard.empty() && heard.back() == said) continue;
        heard.push_back(said);
    }
    const std::vector<std::string> expected = {
        kTap,  // the diaper button; the spots are silent
        kTap,
        "praise",
        "particle 1.mp3",  // the used diaper into the bin
        "praise",
        "particle 1.mp3",  // the bin gone
        "praise",
        "particle 1.mp3",  // the fresh diaper on
        kTap,
        "towel RUB.mp3",
        "praise",
        "particle 1.mp3",  // the towel
        kTap,
        "powder1.mp3",
        "praise",
        "particle 1.mp3",  // the powder
        kTap,
        "oil_drop.mp3",
        "oil_drop.mp3",
        "oil_drop.mp3",
        "praise",
        "particle 1.mp3",
        kTap,
        "praise",
        "particle 1.mp3",  // the cream
        kTap,
        kTap,
        "praise",
        "particle 1.mp3",  // a dress
        kTap,
        kTap,
        "praise",
        "particle 1.mp3",  // a cap
        kTap,
        kTap,
        "praise",
        "particle 1.mp3",  // a teether
    };
    EXPECT_EQ(heard, expected);
    ASSERT_GE(rubs.size(), 2u);
    for (std::size_t i = 1; i < rubs.size(); ++i) EXPECT_GE(rubs[i] - rubs[i - 1], 0.79 - kTimeTol) << i;
    // The towel's end and the end of the shake stop the sounds.
    EXPECT_EQ(effectsStopped(), 2);
}

TEST_F(Level6Test, AfterTheCelebrationTheOutfitsStayOnOfferAndNeverCelebrateAgain) {
    ASSERT_TRUE(level6::playThrough(*this));
    ASSERT_EQ(particles(leveltest::kCelebrationBurst), 1);
    const int bursts = particles(leveltest::kCompletionBurst);

    tapNode("teetherTiles[2]");
    h.advance(0.5);
    EXPECT_EQ(picture("teetherSprite"), "L6_theether2.png");
    h.tap("toolCells[7]");
    h.advance(0.9);
    tapNode("pageDownArrow");
    h.advance(0.5);
    tapNode("dressTiles[6]");
    h.advance(0.5);
    EXPECT_EQ(picture("dressSprite"), "L6_dress6.png");
    EXPECT_EQ(particles(leveltest::kCompletionBurst), bursts + 2);
    EXPECT_EQ(particles(leveltest::kCelebrationBurst), 1);
    EXPECT_EQ(interstitials.size(), 1u);
    EXPECT_FALSE(has("LevelDone"));
}

// ============================================================================
// The room at the start
// ============================================================================

TEST_F(Level6Test, AtTheStartOnlyTheDiaperTowelAndPowderButtonsShowWithTheDiaperBright) {
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(inSight(level6::cell(k)), k <= 3) << "button " << k;
        EXPECT_EQ(icon(k), k == 1 ? 255 : 150) << "icon " << k;
    }
    const char* kOutOfSight[] = {"choicePanel",    "dustbin",        "towelSprite", "powderBottle",
                                 "oilBottle",      "tubeSprite",     "heartBar",    "diaperPopup",
                                 "dimLayer",       "usedDiaper",     "wipeHint",    "rubHand",
                                 "dressSprite",    "teetherSprite",  "capSprite",   "injuryRings[1]",
                                 "injuryRings[2]", "injuryRings[3]", "targetRing"};
    for (const char* name : kOutOfSight) EXPECT_FALSE(inSight(name)) << name;
    for (const char* name : {"babyBody", "noseDirt", "injuries[1]", "handSprite"})
        EXPECT_TRUE(inSight(name)) << name;

    // The hand nudges down over the diaper button; the ring, hidden until a
    // tool it marks is carried, pulses where it stands.
    EXPECT_EQ(node("handSprite").getPosition(), Vec2(195, 365));
    EXPECT_FLOAT_EQ(node("handSprite").getRotation(), -130);
    EXPECT_EQ(node("targetRing").getPosition(), Vec2(217, 450));
    EXPECT_EQ(node("targetRing").getLocalZOrder(), 11);
    h.advance(0.3);
    EXPECT_NEAR(node("handSprite").getPositionY(), 350, 0.01);
    EXPECT_LT(node("targetRing").getScale(), 1.0f);
}

// The ring marks the drop zone of the used diaper, the powder and the oil,
// and shows only while one of them is carried: not over the empty mat at the
// start, nor over the diaper popup, nor with the towel or the tube (the
// pointing hand and the sore spots' own rings guide those).
struct RingCase {
    const char* name;
    Stage stage;  // the item is offered
    const char* pick;
    bool ring;  // shown while it is carried
    Vec2 at;
};

// clang-format off
const RingCase kRingCases[] = {
    // name          stage      pick              ring   at
    {"UsedDiaper",   kBinReady, "usedDiaper",     true,  {658, 385}},
    {"Towel",        kTowel,    "toolCells[2]",   false, {}},
    {"Powder",       kPowder,   "toolCells[3]",   true,  {269, 653}},
    {"Oil",          kOil,      "toolCells[4]",   true,  {376, 871}},
    {"Tube",         kCream,    "toolCells[5]",   false, {}},
};
// clang-format on

void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }

class TargetRingTest : public Level6Test, public ::testing::WithParamInterface<RingCase> {};

TEST_P(TargetRingTest, TheRingShowsOnlyWhileAToolItMarksIsCarried) {
    const RingCase& c = GetParam();
    EXPECT_FALSE(node("targetRing").isVisible()) << "at the start";
    reach(c.stage);
    EXPECT_FALSE(node("targetRing").isVisible()) << "before the pick";
    press(c.pick);
    const Vec2 off = onScreen({200, 800});  // near none of their targets (away() lies by the dustbin's)
    moveOnce(off);
    EXPECT_EQ(node("targetRing").isVisible(), c.ring);
    if (c.ring) {
        EXPECT_EQ(node("targetRing").getPosition(), c.at);
    }
    lift(off);
    EXPECT_FALSE(node("targetRing").isVisible()) << "let go";
    h.advance(kFlyBack + 0.1);
    EXPECT_FALSE(node("targetRing").isVisible()) << "back home";
}

INSTANTIATE_TEST_SUITE_P(Carries, TargetRingTest, ::testing::ValuesIn(kRingCases),
                         [](const ::testing::TestParamInfo<RingCase>& p) { return p.param.name; });

TEST_F(Level6Test, TheBabyClosesItsEyesForAMomentEveryTwoAndAHalfSeconds) {
    const double start = h.now();  // the scene has run its first frame
    struct Moment {
        double at;
        bool closed;
    };
    const Moment kMoments[] = {{1.0, false}, {2.25, true},  {2.45, true}, {2.55, false},
                               {4.75, true}, {5.05, false}, {7.25, true}, {30.05, false}};
    for (const Moment& m : kMoments) {
        stepUntil(start + m.at);
        EXPECT_EQ(node("babyBlink").isVisible(), m.closed) << m.at;
    }
}

// ============================================================================
// The diaper change
// ============================================================================

struct SpotCase {
    const char* name;
    bool secondHalf;
    std::vector<int> done;  // spots tapped in their order first
    int wrong;              // a spot whose hand does not show
    const char* picture;    // what the popup still shows after it
};

const SpotCase kWrongSpots[] = {
    {"FirstHalfSecondBeforeFirst", false, {}, 2, "L6_Dipper1_1.png"},
    {"FirstHalfThirdBeforeFirst", false, {}, 3, "L6_Dipper1_1.png"},
    {"FirstHalfThirdBeforeSecond", false, {1}, 3, "L6_Dipper1_2.png"},
    {"FirstHalfFirstTwice", false, {1}, 1, "L6_Dipper1_2.png"},
    {"SecondHalfThirdBeforeFirst", true, {}, 3, "L6_Dipper2_1.png"},
    {"SecondHalfSecondBeforeThird", true, {1}, 2, "L6_Dipper2_2.png"},
    {"SecondHalfFirstTwice", true, {1, 3}, 1, "L6_Dipper2_3.png"},
};

class DiaperSpotTest : public Level6Test, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(DiaperSpotTest, ASpotWhoseHandDoesNotShowRefusesTheTapSilently) {
    const SpotCase& c = GetParam();
    reach(c.secondHalf ? kSecondHalf : kPopupOpen);
    for (int k : c.done) {
        tapNode(at("diaperSpots", k));
        h.advance(0.1);
    }
    const long taps = count(kTap);
    const int bursts = particles(leveltest::kCompletionBurst);
    tapNode(at("diaperSpots", c.wrong));
    h.advance(0.5);
    EXPECT_EQ(picture("diaperView"), c.picture);
    EXPECT_FALSE(node(at("diaperHands", c.wrong)).isVisible());
    EXPECT_EQ(count(kTap), taps);
    EXPECT_EQ(particles(leveltest::kCompletionBurst), bursts);

    // The spot whose hand shows still takes the tap, and the change goes on.
    const int(&order)[3] = c.secondHalf ? level6::kSecondHalf : level6::kFirstHalf;
    const int next = order[c.done.size()];
    ASSERT_TRUE(node(at("diaperHands", next)).isVisible());
    tapNode(at("diaperSpots", next));
    EXPECT_NE(picture("diaperView"), c.picture);
    EXPECT_EQ(count(kTap), taps);
}

INSTANTIATE_TEST_SUITE_P(Orders, DiaperSpotTest, ::testing::ValuesIn(kWrongSpots),
                         [](const ::testing::TestParamInfo<SpotCase>& p) { return p.param.name; });

TEST_F(Level6Test, EachSpotChangesThePictureAndTheHalvesEndWithTheBinAndTheTowel) {
    reach(kPopupOpen);
    EXPECT_TRUE(node("dimLayer").isVisible());
    EXPECT_FALSE(node("handSprite").isVisible());
    for (int i = 0; i < 3; ++i) {
        tapNode(at("diaperSpots", level6::kFirstHalf[i]));
        EXPECT_EQ(picture("diaperView"), "L6_Dipper1_" + std::to_string(i + 2) + ".png");
    }
    // The dustbin comes in and its lid hops off; then the hand points at the diaper.
    const double ended = h.now();
    EXPECT_EQ(opacity("diaperPopup"), 254);
    EXPECT_EQ(node("handSprite").getLocalZOrder(), 11);
    ASSERT_GE(stepUntil([&] { return node("usedDiaper").getTag() == 10; }, 3.0), 0);
    EXPECT_NEAR(h.now(), ended - kFrame + 0.7 + 0.5, kTimeTol);
    EXPECT_EQ(node("dustbin").getPosition(), Vec2(658, 241));
    EXPECT_EQ(node("binLid").getPosition(), Vec2(-117, -37));
    EXPECT_TRUE(node("handSprite").isVisible());
    EXPECT_EQ(node("handSprite").getPosition(), Vec2(384, 730));
    stage = kBinReady;

    reach(kSecondHalf);
    EXPECT_EQ(picture("diaperView"), "L6_Dipper2_1.png");
    EXPECT_FALSE(inSight("dustbin"));
    for (int i = 0; i < 3; ++i) {
        tapNode(at("diaperSpots", level6::kSecondHalf[i]));
        EXPECT_EQ(picture("diaperView"), "L6_Dipper2_" + std::to_string(i + 2) + ".png");
    }
    EXPECT_EQ(icon(1), 150);
    // The popup stays a second, folds away in half a second and the dim goes with it.
    const double done = h.now() - kFrame;
    ASSERT_GE(stepUntil([&] { return !node("dimLayer").isVisible(); }, 3.0), 0);
    EXPECT_NEAR(h.now(), done + 1.5, kTimeTol);
    EXPECT_EQ(node("diaperPopup").getScale(), 0.0f);
}

// The menu, more-apps and tool buttons, tapped while the popup is open.
struct BlockCase {
    const char* name;
    Stage stage;
};
const BlockCase kPopupMoments[] = {
    {"FirstHalf", kPopupOpen},
    {"DustbinIn", kBinReady},
    {"SecondHalf", kSecondHalf},
};

class PopupBlockTest : public Level6Test, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(PopupBlockTest, WhileThePopupIsOpenTheMenuMoreAppsAndToolButtonsDoNotAnswer) {
    reach(GetParam().stage);
    const long taps = count(kTap);
    const std::string view = picture("diaperView");
    for (const char* button :
         {"menuButton", "moreAppsButton", "toolCells[1]", "toolCells[2]", "toolCells[3]"}) {
        tapNode(button);
        h.advance(0.5);
        EXPECT_FALSE(has("Exitpopup")) << button;
    }
    EXPECT_EQ(count(kTap), taps);
    EXPECT_EQ(moreApps, 0);
    EXPECT_TRUE(node("dimLayer").isVisible());
    EXPECT_EQ(picture("diaperView"), view);
    EXPECT_EQ(node("diaperPopup").getScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Moments, PopupBlockTest, ::testing::ValuesIn(kPopupMoments),
                         [](const ::testing::TestParamInfo<BlockCase>& p) { return p.param.name; });

TEST_F(Level6Test, TheUsedDiaperLetGoOffTheDustbinGoesBackAndTheHintReturns) {
    reach(kBinReady);
    const Vec2 home = node("usedDiaper").getPosition();
    const long taps = count(kTap);

    press("usedDiaper");
    EXPECT_EQ(count(kTap), taps + 1);
    EXPECT_EQ(picture("diaperView"), "L6_Dipper1_5.png");
    EXPECT_TRUE(node("usedDiaper").isVisible());
    EXPECT_FLOAT_EQ(node("usedDiaper").getScale(), 0.3f);
    EXPECT_TRUE(node("targetRing").isVisible());
    EXPECT_FALSE(node("handSprite").isVisible());

    const Vec2 off = onScreen({200, 800});
    moveOnce(off);
    lift(off);
    const double up = h.now();
    EXPECT_FALSE(node("targetRing").isVisible());
    EXPECT_FALSE(node("binDiaper").isVisible());
    // Touch is off while it flies back: picking it again does nothing.
    tapNode("usedDiaper");
    EXPECT_EQ(count(kTap), taps + 1);

    stepUntil(up + kFlyBack - kFrame);
    EXPECT_EQ(picture("diaperView"), "L6_Dipper1_5.png");
    h.step();
    EXPECT_NEAR(h.now(), up + kFlyBack, kTimeTol);
    EXPECT_EQ(picture("diaperView"), "L6_Dipper1_4.png");
    EXPECT_FALSE(node("usedDiaper").isVisible());
    EXPECT_EQ(node("usedDiaper").getPosition(), home);
    EXPECT_FLOAT_EQ(node("usedDiaper").getScale(), 0.8f);
    EXPECT_TRUE(node("handSprite").isVisible());
    EXPECT_EQ(node("handSprite").getPosition(), Vec2(384, 730));
    EXPECT_GT(node("handSprite").getNumberOfRunningActions(), 0u);

    // And it can be picked and thrown away after all.
    reach(kSecondHalf);
    EXPECT_EQ(picture("diaperView"), "L6_Dipper2_1.png");
}

// Once in the bin, the used diaper cannot be lifted again: its place in the
// popup is the place of the second half's first spot.
class BinnedDiaperTest : public Level6Test, public ::testing::WithParamInterface<Stage> {};

TEST_P(BinnedDiaperTest, ATouchWhereTheUsedDiaperLayLiftsNothing) {
    reach(kBinReady);
    ASSERT_GE(dragProbe({"usedDiaper", {0, 0}, [&] { return node("binDiaper").isVisible(); }}), 0);
    if (GetParam() == kSecondHalf) {
        ASSERT_GE(stepUntil([&] { return node("diaperHands[1]").isVisible(); }, 5.0), 0);
    } else {
        h.advance(0.5);  // the diaper drops into the bin
    }
    const long taps = count(kTap);
    const std::string shown = picture("diaperView");
    const Vec2 at = press("usedDiaper");
    moveOnce(at + Vec2(40, 40));
    EXPECT_FALSE(node("usedDiaper").isVisible());
    EXPECT_FALSE(node("targetRing").isVisible());
    EXPECT_EQ(picture("diaperView"), shown);
    lift(at);
    h.advance(1.0);
    EXPECT_EQ(count(kTap), taps);
    // No release brings the dirty diaper back into the popup.
    EXPECT_NE(picture("diaperView"), "L6_Dipper1_4.png");

    // The second half goes on as ever.
    if (GetParam() != kSecondHalf) {
        ASSERT_GE(stepUntil([&] { return node("diaperHands[1]").isVisible(); }, 5.0), 0);
    }
    stage = kSecondHalf;
    reach(kTowel);
}

INSTANTIATE_TEST_SUITE_P(Moments, BinnedDiaperTest, ::testing::Values(kBinReady, kSecondHalf),
                         [](const ::testing::TestParamInfo<Stage>& p) {
                             return std::string(p.param == kBinReady ? "WhileTheDustbinLeaves"
                                                                     : "InTheSecondHalf");
                         });

// ============================================================================
// The towel and the hearts
// ============================================================================

TEST_F(Level6Test, TheTowelWipesOnlyWhileItMovesOverTheNose) {
    reach(kTowel);
    press(level6::cell(2));
    const Vec2 nose = onScreen(node("targetMarker").getPosition());
    EXPECT_TRUE(node("wipeHint").isVisible());
    moveOnce(nose);
    EXPECT_EQ(opacity("noseDirt"), 250);

    h.advance(2.0);  // held still
    EXPECT_EQ(opacity("noseDirt"), 250);
    for (int k = 0; k < 60; ++k) moveOnce(away() + Vec2(static_cast<float>(k % 2) * 4, 0));
    EXPECT_EQ(opacity("noseDirt"), 250);
    moveOnce(nose);
    EXPECT_EQ(opacity("noseDirt"), 245);
    // At most one step per 0.1 s however fast it moves.
    for (int k = 0; k < 5; ++k) moveOnce(nose + Vec2(static_cast<float>(k % 2) * 3, 0));
    EXPECT_EQ(opacity("noseDirt"), 245);
    lift(nose);
}

TEST_F(Level6Test, AHeartShowsForEveryTenPointsOfFadingAndTheLastWhenTheDirtIsGone) {
    reach(kTowel);
    EXPECT_EQ(node("heartBar").getPositionX(), 168.0f);
    press(level6::cell(2));
    const Vec2 nose = onScreen(node("targetMarker").getPosition());
    std::map<int, int> heartsAfter;  // wipe steps taken -> hearts shown
    int k = 0;
    while (opacity("noseDirt") > 0 && k < 2000) {
        moveOnce(nose + Vec2(static_cast<float>(k++ % 2) * 3, 0));
        heartsAfter[(255 - opacity("noseDirt")) / 5] = hearts();
    }
    ASSERT_EQ(opacity("noseDirt"), 0);
    const std::pair<int, int> kTable[] = {{1, 1},   {2, 1},   {3, 2},   {4, 2},   {5, 3},
                                          {26, 13}, {27, 14}, {28, 14}, {50, 14}, {51, 15}};
    for (const auto& [steps, shown] : kTable) EXPECT_EQ(heartsAfter[steps], shown) << steps << " steps";

    // Clean: the towel goes home by itself and the bar slides out.
    EXPECT_EQ(icon(2), 150);
    EXPECT_FALSE(node("wipeHint").isVisible());
    h.advance(0.5);
    EXPECT_EQ(node("heartBar").getPositionX(), -168.0f);
    EXPECT_FALSE(node("towelSprite").isVisible());
}

// ============================================================================
// Rubbing the powder and the oil in
// ============================================================================

// Where the rubbing finger comes down: on the picture before the rubbing hand
// shows (and stays down), beside it and then onto it, beside it only, or on it.
enum class RubStart { BeforeTheHandShows, SlidesOnto, StaysBeside, OnThePicture };

struct RubCase {
    const char* name;
    Stage stage;  // the bottle is offered
    int button;
    const char* rubbed;
    RubStart start;
};

const RubCase kRubs[] = {
    {"PowderBeforeTheHand", kPowder, 3, "bodyPowder", RubStart::BeforeTheHandShows},
    {"PowderSlidOnto", kPowder, 3, "bodyPowder", RubStart::SlidesOnto},
    {"PowderBesideIt", kPowder, 3, "bodyPowder", RubStart::StaysBeside},
    {"PowderOnIt", kPowder, 3, "bodyPowder", RubStart::OnThePicture},
    {"OilBeforeTheHand", kOil, 4, "bodyOil", RubStart::BeforeTheHandShows},
    {"OilSlidOnto", kOil, 4, "bodyOil", RubStart::SlidesOnto},
    {"OilBesideIt", kOil, 4, "bodyOil", RubStart::StaysBeside},
    {"OilOnIt", kOil, 4, "bodyOil", RubStart::OnThePicture},
};

void PrintTo(const RubCase& c, std::ostream* os) { *os << c.name; }

class RubTest : public Level6Test, public ::testing::WithParamInterface<RubCase> {};

TEST_P(RubTest, AFingerRubsFromWhereItMeetsThePictureOnceTheHandShows) {
    const RubCase& c = GetParam();
    reach(c.stage);
    ASSERT_TRUE(level6::dropBottle(*this, c.button));
    // The rub is offered when the heart bar starts sliding in.
    ASSERT_GE(stepUntil([&] { return node("heartBar").getPositionX() > -168.0f; }, 5.0), 0);
    EXPECT_FALSE(node("rubHand").isVisible());
    EXPECT_EQ(opacity(c.rubbed), 255);
    const Vec2 centre = h.centreOf(c.rubbed);
    const auto rubOn = [&](Vec2 at, int moves) {
        for (int k = 0; k < moves; ++k) moveOnce(at + Vec2(static_cast<float>(k % 2) * 6, 0));
    };
    if (c.start == RubStart::BeforeTheHandShows) {
        h.touchDown(centre);
        h.step();
        for (int k = 0; !node("rubHand").isVisible() && k < 60; ++k) {
            rubOn(centre, 1);
            ASSERT_EQ(opacity(c.rubbed), 255) << "no rub before the hand shows";
        }
    } else {
        ASSERT_GE(stepUntil([&] { return node("rubHand").isVisible(); }, 1.0), 0);
        h.touchDown(c.start == RubStart::OnThePicture ? centre : away());
        h.step();
    }
    if (c.start == RubStart::StaysBeside) {
        rubOn(away(), 30);
        EXPECT_EQ(opacity(c.rubbed), 255);
        EXPECT_TRUE(node("rubHand").isVisible());
    } else {
        rubOn(centre, 30);
        EXPECT_LT(opacity(c.rubbed), 255);
        EXPECT_FALSE(node("rubHand").isVisible());
    }
    // Lifting the finger mid-rub brings the hand back to show the way.
    lift(centre);
    EXPECT_TRUE(node("rubHand").isVisible());
}

INSTANTIATE_TEST_SUITE_P(Starts, RubTest, ::testing::ValuesIn(kRubs),
                         [](const ::testing::TestParamInfo<RubCase>& p) { return p.param.name; });

TEST_F(Level6Test, ThePowderTakesTheRashWithItAndTheOilNeedsItsThreeDrops) {
    reach(kPowderRub);
    EXPECT_EQ(opacity("powderDirt"), 255);
    ASSERT_TRUE(level6::rubAway(*this, "bodyPowder"));
    EXPECT_EQ(opacity("powderDirt"), 0);
    EXPECT_EQ(hearts(), 15);
    stage = kOil;
    ASSERT_GE(waitOffered(level6::icon(4)), 0);

    ASSERT_TRUE(level6::dropBottle(*this, 4));
    const double hit = h.now() - kFrame;
    for (int i = 1; i <= 3; ++i) {
        // Drop i falls from 0.5 (i - 1) s; the oil spreads to 85 i once it has landed.
        stepUntil(hit + 0.5 * (i - 1) + 0.5 + 0.2 + kFrame);
        EXPECT_EQ(opacity("bodyOil"), 85 * i) << "drop " << i;
    }
    EXPECT_EQ(count("oil_drop.mp3"), 3);
}

// ============================================================================
// The cream's rings
// ============================================================================

class RingTest : public Level6Test, public ::testing::WithParamInterface<int> {};

TEST_P(RingTest, EachRingCountsOnceHoweverOftenTheTubeComesBack) {
    const int ring = GetParam();
    reach(kCream);
    auto aimAt = [&](int k) {
        return onScreen(node(at("injuryRings", k)).getPosition() - level6::kTubeNozzle);
    };

    // The nozzle rides 45 left of and 22 below the finger.
    press(level6::cell(5));
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(node(at("injuryRings", k)).isVisible()) << k;
    moveOnce(aimAt(ring));
    const Vec2 finger = layer().convertToNodeSpace(aimAt(ring));
    EXPECT_NEAR(node("touchProbe").getPositionX(), finger.x - 45, 0.01);
    EXPECT_NEAR(node("touchProbe").getPositionY(), finger.y - 22, 0.01);
    EXPECT_FALSE(node(at("injuryRings", ring)).isVisible());
    h.advance(0.2);
    EXPECT_FLOAT_EQ(node(at("creamSpots", ring)).getScale(), 1.0f);

    // Away and back, then let go and picked again: the ring stays counted.
    moveOnce(away());
    moveOnce(aimAt(ring));
    lift(aimAt(ring));
    h.advance(kFlyBack + kFrame);
    press(level6::cell(5));
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(node(at("injuryRings", k)).isVisible(), k != ring) << k;
    moveOnce(aimAt(ring));
    h.advance(0.5);
    EXPECT_EQ(icon(5), 255);
    EXPECT_TRUE(node("tubeSprite").isVisible());

    // The other two finish it.
    std::vector<int> others;
    for (int k = 1; k <= 3; ++k)
        if (k != ring) others.push_back(k);
    moveOnce(aimAt(others[0]));
    EXPECT_EQ(icon(5), 255);
    moveOnce(aimAt(others[1]));
    EXPECT_EQ(icon(5), 150);
    lift(aimAt(others[1]));
    // The spots fade from half a second on, over a second.
    h.advance(1.6);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(opacity(at("creamSpots", k)), 0) << k;
        EXPECT_EQ(opacity(at("injuries", k)), 0) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Rings, RingTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Ring" + std::to_string(p.param);
                         });

// ============================================================================
// Tools let go early
// ============================================================================

struct ReleaseCase {
    const char* name;
    Stage stage;
    int button;
    const char* tool;
    const char* guide;  // shown while it is carried
};

const ReleaseCase kReleases[] = {
    {"Towel", kTowel, 2, "towelSprite", "wipeHint"},
    {"Powder", kPowder, 3, "powderBottle", "targetRing"},
    {"Oil", kOil, 4, "oilBottle", "targetRing"},
    {"Tube", kCream, 5, "tubeSprite", "injuryRings[2]"},
};

class ReleaseTest : public Level6Test, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseTest, AToolLetGoEarlyFliesBackItsWorkStaysDoneAndTheHintReturns) {
    const ReleaseCase& c = GetParam();
    reach(c.stage);
    const Vec2 from = press(level6::cell(c.button));
    const Vec2 home = layer().convertToNodeSpace(from);
    EXPECT_TRUE(node(c.tool).isVisible());
    EXPECT_TRUE(node(c.guide).isVisible());
    EXPECT_FALSE(node(level6::icon(c.button)).isVisible());
    // Some work first: a wipe of the nose, a dab on the first ring.
    if (c.button == 2) moveOnce(onScreen(node("targetMarker").getPosition()));
    if (c.button == 5) moveOnce(onScreen(node("injuryRings[1]").getPosition() - level6::kTubeNozzle));
    moveOnce(away());
    const long stopped = effectsStopped();
    lift(away());
    const double up = h.now();
    EXPECT_EQ(effectsStopped(), stopped + 1);
    EXPECT_FALSE(node(c.guide).isVisible());
    EXPECT_FALSE(node("wipeHint").isVisible());

    stepUntil(up + kFlyBack - kFrame);
    EXPECT_FALSE(node(level6::icon(c.button)).isVisible());
    EXPECT_FALSE(node("handSprite").isVisible());
    h.step();
    EXPECT_TRUE(node(level6::icon(c.button)).isVisible());
    EXPECT_FALSE(node(c.tool).isVisible());
    EXPECT_NEAR(node(c.tool).getPositionX(), home.x, 0.01);
    EXPECT_NEAR(node(c.tool).getPositionY(), home.y, 0.01);
    EXPECT_TRUE(node("handSprite").isVisible());
    EXPECT_EQ(icon(c.button), 255);
    if (c.button == 2) {
        EXPECT_EQ(opacity("noseDirt"), 250);
    }
    if (c.button == 5) {
        EXPECT_EQ(opacity("injuryRings[1]"), 254);
        EXPECT_FLOAT_EQ(node("creamSpots[1]").getScale(), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, ReleaseTest, ::testing::ValuesIn(kReleases),
                         [](const ::testing::TestParamInfo<ReleaseCase>& p) { return p.param.name; });

TEST_F(Level6Test, ADimmedToolIconIgnoresTheTapAndStaysSilent) {
    reach(kTowel);
    const long taps = count(kTap);
    for (int k : {1, 3}) {
        tapNode(level6::cell(k));
        EXPECT_FALSE(node("dimLayer").isVisible()) << k;
        EXPECT_FALSE(inSight("powderBottle")) << k;
    }
    EXPECT_EQ(count(kTap), taps);
}

// ============================================================================
// The button swaps
// ============================================================================

TEST_F(Level6Test, TheOilPhaseSwapsTheFirstThreeButtonsForTheOilAndTheTubeAndTheOutfitsForThree) {
    reach(kPowderRub);
    ASSERT_TRUE(level6::rubAway(*this, "bodyPowder"));
    const double swapped = stepUntil([&] { return node(level6::cell(1)).getScale() == 0.0f; }, 2.0);
    ASSERT_GE(swapped, 0);
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(inSight(level6::cell(k))) << k;
    h.step();
    EXPECT_GT(node(level6::cell(4)).getScale(), 0.0f);
    stepUntil(swapped + 0.2);
    for (int k = 4; k <= 5; ++k) EXPECT_FLOAT_EQ(node(level6::cell(k)).getScale(), 1.0f) << k;
    ASSERT_GE(waitOffered(level6::icon(4)), 0);
    stage = kOil;

    reach(kOutfits);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(inSight(level6::cell(k)), k >= 6) << k;
        if (k >= 6) {
            EXPECT_EQ(icon(k), 255) << k;
        }
    }
    EXPECT_FALSE(inSight("choicePanel"));
}

// ============================================================================
// The outfits and the celebration
// ============================================================================

struct MovingCase {
    const char* name;
    const char* first;       // the button that set the panel moving
    double after;            // how long after its tap
    const char* ignored;     // tapped then
    const char* showsTiles;  // what the panel shows once it has stopped
};

// The first appearance takes 0.5 s; a later switch 0.3 s out and 0.5 s back in.
const MovingCase kMoving[] = {
    {"ComingInForTheFirstTime", "toolCells[6]", 0.2, "toolCells[7]", "teetherTiles"},
    {"SlidingOut", "toolCells[8]", 0.1, "toolCells[7]", "capTiles"},
    {"SlidingBackIn", "toolCells[8]", 0.6, "toolCells[6]", "capTiles"},
};

class MovingPanelTest : public Level6Test, public ::testing::WithParamInterface<MovingCase> {};

TEST_P(MovingPanelTest, OutfitButtonsAreIgnoredWhileTheSidePanelMoves) {
    const MovingCase& c = GetParam();
    reach(kOutfits);
    if (std::string(c.first) != "toolCells[6]") {
        tapNode("toolCells[7]");  // the panel in with the dresses first
        h.advance(0.6);
    }
    const long taps = count(kTap);
    tapNode(c.first);
    stepUntil(h.now() + c.after);
    ASSERT_TRUE(node("choicePanel").getNumberOfRunningActions() > 0);
    tapNode(c.ignored);
    h.advance(1.0);
    EXPECT_EQ(count(kTap), taps + 1);
    EXPECT_EQ(node("choicePanel").getPosition(), Vec2(669, 545));
    for (const char* tiles : {"teetherTiles", "dressTiles", "capTiles"}) {
        EXPECT_EQ(node(at(tiles, 1)).getScale(), tiles == std::string(c.showsTiles) ? 1.0f : 0.0f) << tiles;
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, MovingPanelTest, ::testing::ValuesIn(kMoving),
                         [](const ::testing::TestParamInfo<MovingCase>& p) { return p.param.name; });

struct OutfitOrder {
    const char* name;
    std::vector<int> buttons;
    bool withAd;
};

const OutfitOrder kOutfitOrders[] = {
    {"TeetherDressCap", {6, 7, 8}, false}, {"TeetherCapDress", {6, 8, 7}, false},
    {"DressTeetherCap", {7, 6, 8}, false}, {"CapTeetherDress", {8, 6, 7}, false},
    {"DressCapTeether", {7, 8, 6}, true},  {"CapDressTeether", {8, 7, 6}, true},
};

class OutfitOrderTest : public Level6Test, public ::testing::WithParamInterface<OutfitOrder> {};

TEST_P(OutfitOrderTest, TheThirdCategoryCelebratesWithTheAdAfterItOnlyWhenItIsTheTeether) {
    const OutfitOrder& c = GetParam();
    reach(kOutfits);
    const char* kTiles[] = {"teetherTiles", "dressTiles", "capTiles"};
    for (std::size_t i = 0; i < c.buttons.size(); ++i) {
        const int button = c.buttons[i];
        const bool first = node("choicePanel").getOpacity() == 255;
        tapNode(level6::cell(button));
        h.advance(first ? 0.6 : 0.9);
        const std::string tiles = kTiles[button - 6];
        tapNode(at(tiles.c_str(), 2));
        h.advance(0.5);
        tapNode(at(tiles.c_str(), 3));  // a second item never counts again
        h.advance(0.5);
        EXPECT_EQ(particles(leveltest::kCelebrationBurst), i + 1 == c.buttons.size() ? 1 : 0) << i;
    }
    EXPECT_EQ(interstitials.size(), c.withAd ? 1u : 0u);
    EXPECT_FALSE(has("LevelDone"));
    EXPECT_EQ(picture("teetherSprite"), "L6_theether3.png");
    EXPECT_EQ(picture("dressSprite"), "L6_dress3.png");
    EXPECT_EQ(picture("capSprite"), "L6_cap3.png");
}

INSTANTIATE_TEST_SUITE_P(Orders, OutfitOrderTest, ::testing::ValuesIn(kOutfitOrders),
                         [](const ::testing::TestParamInfo<OutfitOrder>& p) { return p.param.name; });

TEST_F(Level6Test, WhicheverOutfitButtonComesFirstBringsThePanelInWithItsFirstPage) {
    reach(kOutfits);
    tapNode("toolCells[8]");
    EXPECT_EQ(node("choicePanel").getOpacity(), 254);
    h.advance(0.5);
    EXPECT_EQ(node("choicePanel").getPosition(), Vec2(669, 545));
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(node(at("capTiles", k)).getScale(), k <= 3 ? 1.0f : 0.0f) << k;
        EXPECT_EQ(node(at("teetherTiles", k)).getScale(), 0.0f) << k;
    }
    // The button of the category on show only plays the tap sound.
    const long taps = count(kTap);
    tapNode("toolCells[8]");
    EXPECT_EQ(count(kTap), taps + 1);
    EXPECT_EQ(node("choicePanel").getNumberOfRunningActions(), 0u);
}

}  // namespace
