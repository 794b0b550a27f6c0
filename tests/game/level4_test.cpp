// Level 4, the newborn, played through the headless backend.
//
// Index: fixture and play helpers; a whole play and its finale; the room at
// the start; the hearts (wipes and the cream rub); drops off target; the
// cloth held still, a wipe across releases, the rub sound; taps that count
// once, the injection and its tray; the finger's rub of the belly; the
// panel's second page and the hearts of the last phase; SetNextTool out of
// range; restart and the way in from the menus.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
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

constexpr double kDropBack = 0.5;  // a tool let go off target flies home
constexpr double kPanelPopIn = 1.6;
constexpr int kHearts = 15;

// The play's steps by their place in level4::kPlay.
enum PlayIndex {
    kDressOn,
    kTapDress,
    kWipeFace,
    kCallTray,
    kTapInjection,
    kBandageOn,
    kOilOn,
    kRubCream,
    kWipeCream,
    kPlayEnd
};

class Level4Test : public leveltest::LevelTest {
protected:
    Level4Test() : LevelTest(level4::kInfo) {}

    Level4_BabyBorn& level() { return static_cast<Level4_BabyBorn&>(layer()); }
    int opacity(const std::string& name) { return node(name).getOpacity(); }
    int icon(int tool) { return opacity(level4::icon(tool)); }
    Vec2 cell(int tool) { return h.centreOf(level4::cell(tool)); }
    int heartsShown() {
        int n = 0;
        for (int k = 0; k < kHearts; ++k) n += node(at("hearts", k)).isVisible() ? 1 : 0;
        return n;
    }
    // Plays the steps of the play before `index`; each must take.
    void playUntil(int index) {
        for (; played < index; ++played) {
            times[played] = level4::kPlay[played](*this);
            ASSERT_GE(times[played], 0) << "play step " << played << " never took";
        }
    }
    // Sways the finger a frame at a time about `aim` while it is down,
    // calling `after` after each move, for `frames` moves or until `stop`.
    template <class After, class Stop>
    void sway(Vec2 aim, int frames, After after, Stop stop) {
        for (int k = 0; k < frames && !stop(); ++k) {
            h.touchMove(aim + Vec2(k % 2 ? level4::kRubSway : -level4::kRubSway, 0));
            h.step();
            after();
        }
    }
    void swayFor(Vec2 aim, int frames) {
        const auto nothing = [] {};
        const auto never = [] { return false; };
        sway(aim, frames, nothing, never);
    }

    int played = 0;
    double times[kPlayEnd] = {};
};

// ============================================================================
// A whole play and its finale
// ============================================================================

TEST_F(Level4Test, AWholePlayOffersEachStepOnTimeAndEndsWithTheAdAndTheOverlayEightSecondsAfterTheFinale) {
    struct Offer {
        PlayIndex after;      // the step whose effect starts the wait
        std::string offered;  // what shows when the next step is offered
        double wait;          // from that step's effect
    };
    // clang-format off
    const Offer offers[] = {
        {kTapDress,     level4::icon(2), 0.2 + 1.0},        // the dress's two frames, a wait
        {kWipeFace,     level4::icon(3), 0.5 + 1.0},        // the cloth home, a wait
        {kTapInjection, level4::icon(4), 0.5 + 1.0 + 1.2},  // the push, a wait, the delayed start
        {kBandageOn,    level4::icon(5), 0.7 + 1.2},
        {kRubCream,     level4::icon(6), 0.5 + 1.0},
    };
    // clang-format on
    for (int i = 0; i < kPlayEnd; ++i) {
        SCOPED_TRACE("play step " + std::to_string(i));
        for (const Offer& o : offers) {
            if (o.after != i - 1) continue;
            EXPECT_NEAR(waitOffered(o.offered), times[i - 1] + o.wait, kTimeTol) << o.offered;
        }
        playUntil(i + 1);
    }
    const double finale = times[kWipeCream] + 0.5 + 1.0;
    stepUntil(finale);

    // The bursts: the dress on, the face clean, the bandage on, the oil's
    // bottle home, the cream rubbed in, the cream wiped away; the taps have none.
    std::vector<double> bursts;
    for (const auto& e : h.audio().effects())
        if (e.file == "particle 1.mp3") bursts.push_back(e.t);
    const double expected[] = {times[kDressOn] + 1.0, times[kWipeFace] + 1.5, times[kBandageOn] + 0.7,
                               times[kOilOn] + 2.5,   times[kRubCream] + 0.5, finale};
    ASSERT_EQ(bursts.size(), std::size(expected));
    for (std::size_t i = 0; i < bursts.size(); ++i) EXPECT_NEAR(bursts[i], expected[i], kTimeTol) << i;

    // The finale, each piece at its time after the call.
    struct Moment {
        double at;
        const char* what;
        std::function<bool()> holds;
    };
    auto placedAt = [&](const char* name, Vec2 p) {
        return [this, name, p] {
            const Vec2 q = node(name).getPosition();
            return std::abs(q.x - p.x) < 0.01f && std::abs(q.y - p.y) < 0.01f;
        };
    };
    const Moment moments[] = {
        {0.5, "the panel gone", placedAt("toolPanel", {1500, 545})},
        {2.0, "the cloth over the room", placedAt("coverCloth", {1, 500})},
        {2.0, "the tray still there", placedAt("toolSprites[3]", {84, 493})},
        {2.2, "the pink dress back",
         [&] { return sprite("pinkDress").getTextureFile() == "L4_PinkDress2.png"; }},
        {2.5, "the tray gone", placedAt("toolSprites[3]", {-500, 493})},
        {2.7, "the newborn in", placedAt("babyBody", {211, 495})},
        {2.7, "its cloth in", placedAt("babyBackCloth", {206, 484})},
        {2.7, "the mother aside", placedAt("momBody", {527, 371})},
        {5.0, "the cloth still there", placedAt("coverCloth", {1, 500})},
        {6.0, "the cloth gone", placedAt("coverCloth", {-1500, 500})},
        {6.0, "the tear", [&] { return node("babyTear").isVisible(); }},
    };
    for (const Moment& m : moments) {
        stepUntil(finale + m.at);
        EXPECT_TRUE(m.holds()) << m.what << " at " << m.at;
    }
    EXPECT_FALSE(node("bandageSprite").isVisible());
    EXPECT_FALSE(node("dressLayer").isVisible());
    EXPECT_TRUE(node("pinkDress").isVisible());

    const double overlay = waitFor("LevelDone", 5.0);
    ASSERT_GE(overlay, 0);
    EXPECT_NEAR(overlay, finale + 8.0, kTimeTol);
    EXPECT_EQ(node("LevelDone").getParent(), &layer());
    EXPECT_EQ(node("LevelDone").getLocalZOrder(), 100);
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_NEAR(interstitials[0], overlay, kTimeTol);
    EXPECT_FALSE(node("babyTear").isVisible());
    EXPECT_EQ(sprite("babyTear").getTextureFile(), "L4_drop2.png");

    // What was heard, in order; a run of rub sounds as one, praise as any praise.
    std::vector<std::string> heard;
    double cry = -1;
    for (const auto& e : h.audio().effects()) {
        EXPECT_FALSE(e.loop) << e.file;
        EXPECT_EQ(e.pitch, 1.0f);
        EXPECT_EQ(e.pan, 0.0f);
        EXPECT_EQ(e.gain, 1.0f);
        const std::string word = isPraise(e.file) ? "praise" : e.file;
        if (word == "towel RUB.mp3" && !heard.empty() && heard.back() == word) continue;
        heard.push_back(word);
        if (e.file == "baby_cry.mp3") cry = e.t;
    }
    // clang-format off
    const std::vector<std::string> expectedSounds = {
        "TapButton.mp3", "praise",        "particle 1.mp3",                             // the dress
        "TapButton.mp3", "towel RUB.mp3", "praise",        "particle 1.mp3",            // the face
        "TapButton.mp3",                                                                // the tray
        "TapButton.mp3", "praise",        "particle 1.mp3",                             // the bandage
        "TapButton.mp3", "oil_drop.mp3",  "oil_drop.mp3",  "oil_drop.mp3",              // the oil
        "praise",        "particle 1.mp3",                                              // its bottle home
        "praise",        "particle 1.mp3",                                              // the cream rubbed in
        "TapButton.mp3", "towel RUB.mp3", "praise",        "particle 1.mp3",            // the cream wiped
        "baby_cry.mp3",
    };
    // clang-format on
    EXPECT_EQ(heard, expectedSounds);
    EXPECT_NEAR(cry, finale + 6.0 + 0.3, kTimeTol);
    EXPECT_EQ(h.findAll("completionParticle").size(), 6u);
}

TEST_F(Level4Test, AfterTheFinaleNoToolAnswersButTheFrameStillDoes) {
    std::vector<Vec2> cells;
    for (int i = 1; i <= 6; ++i) cells.push_back(cell(i));
    playUntil(kPlayEnd);
    ASSERT_GE(waitFor("LevelDone", 10.0), 0);
    const long taps = count("TapButton.mp3");
    for (const Vec2& c : cells) h.tap(c);
    for (int i = 1; i <= 6; ++i) h.tap(level4::cell(i));
    EXPECT_EQ(count("TapButton.mp3"), taps);
    for (int i = 1; i <= 6; ++i) EXPECT_LE(icon(i), 150) << i;

    h.tap("moreAppsButton");
    EXPECT_EQ(moreApps, 1);
    h.backKey();
    EXPECT_NE(h.find("Exitpopup"), nullptr);
    EXPECT_TRUE(isRectAdopen);
}

// ============================================================================
// The room at the start
// ============================================================================

TEST_F(Level4Test, AtTheStartOnlyTheDressIsOfferedAndTheNewbornWaitsOffScreenUnhidden) {
    EXPECT_EQ(icon(1), 255);
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(icon(i), 150) << i;
    for (int i = 4; i <= 6; ++i) {
        EXPECT_EQ(node(level4::cell(i)).getScaleX(), 0.0f) << i;
        EXPECT_FALSE(inSight(level4::icon(i))) << i;
        EXPECT_EQ(node(level4::cell(i)).getPosition(), node(level4::cell(i - 3)).getPosition()) << i;
    }
    for (const char* name : {"babyBody", "babyBackCloth", "coverCloth", "heartBar", "toolSprites[3]"}) {
        EXPECT_TRUE(node(name).isVisible()) << name;
        EXPECT_FALSE(inSight(name)) << name;
    }
    for (const char* name :
         {"pointerHand", "rubHand", "targetRing", "touchProbe", "dressLayer", "bandageSprite"})
        EXPECT_FALSE(node(name).isVisible()) << name;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(opacity(at("creamLayers", k)), 0) << k;
    EXPECT_EQ(heartsShown(), 0);
    EXPECT_EQ(opacity("targetMarker"), 255);
    EXPECT_EQ(node("targetMarker").getPosition(), Vec2(364, 358));
    EXPECT_TRUE(node("handSprite").isVisible());
    EXPECT_NEAR(node("handSprite").getPositionX(), 500, 15.0);
    EXPECT_EQ(node("handSprite").getPositionY(), 730);
}

TEST_F(Level4Test, TheMotherAndTheNewbornBlinkOnTheirOwnRhythms) {
    struct Blinker {
        const char* name;
        double every;  // the wait before each blink
    };
    for (const Blinker& b : {Blinker{"momBlink", 2.0}, Blinker{"babyBlink", 2.2}}) {
        SCOPED_TRACE(b.name);
        const auto [shown, hidden] = watchShowings(b.name, h.now() + 3 * (b.every + 0.3) + 0.1);
        ASSERT_GE(shown.size(), 2u);
        ASSERT_GE(hidden.size(), 2u);
        EXPECT_NEAR(hidden[0] - shown[0], 0.3, kTimeTol);
        EXPECT_NEAR(shown[1] - shown[0], b.every + 0.3, kTimeTol);
    }
}

// ============================================================================
// The hearts
// ============================================================================

// A table of (opacity of the layer being wiped or rubbed in, hearts shown).
struct HeartsAt {
    int opacity;
    int hearts;
};

// Each wipe step takes 5 from the layer; heart k shows once it drops below
// 255 - 10 k, the last one once the layer is gone.
// clang-format off
const HeartsAt kWipeHearts[] = {
    {250, 1}, {245, 1}, {240, 2}, {235, 2}, {230, 3},
    {130, 13}, {125, 13}, {120, 14}, {115, 14}, {5, 14}, {0, 15},
};
// clang-format on

struct WipeCase {
    const char* name;
    PlayIndex wipe;  // the step of the play that wipes
    int tool;
    const char* wiped;
};
const WipeCase kWipes[] = {
    {"Face", kWipeFace, 2, "faceDrops"},
    {"Cream", kWipeCream, 6, "creamLayers[2]"},
};

class Level4WipeTest : public Level4Test, public ::testing::WithParamInterface<WipeCase> {};

TEST_P(Level4WipeTest, EachStepOfTheWipeShowsTheHeartsItsOpacityHasEarned) {
    const WipeCase& c = GetParam();
    playUntil(c.wipe);
    ASSERT_GE(waitOffered(level4::icon(c.tool)), 0);
    EXPECT_EQ(heartsShown(), 0);
    const double barIn = stepUntil([&] { return node("heartBar").getPositionX() == 168; }, 2.0);
    ASSERT_GE(barIn, 0);

    h.touchDown(cell(c.tool));
    h.step();
    std::vector<int> seen;
    int steps = 0;
    int last = opacity(c.wiped);
    sway(
        h.centreOf("targetMarker"), 1500,
        [&] {
            if (opacity(c.wiped) == last) return;
            ++steps;
            last = opacity(c.wiped);
            for (const HeartsAt& row : kWipeHearts)
                if (row.opacity == last) {
                    EXPECT_EQ(heartsShown(), row.hearts) << "at opacity " << last;
                }
            seen.push_back(last);
        },
        [&] { return last == 0; });
    h.touchUp(h.centreOf("targetMarker"));
    h.step();
    EXPECT_EQ(steps, 51);
    EXPECT_EQ(seen.back(), 0);
    EXPECT_EQ(heartsShown(), kHearts);
    for (const HeartsAt& row : kWipeHearts)
        EXPECT_NE(std::find(seen.begin(), seen.end(), row.opacity), seen.end()) << row.opacity;
    // The bar slides out in 0.5 s once the layer is gone.
    h.advance(0.5);
    EXPECT_FLOAT_EQ(node("heartBar").getPositionX(), -168);
}

INSTANTIATE_TEST_SUITE_P(Wipes, Level4WipeTest, ::testing::ValuesIn(kWipes),
                         [](const ::testing::TestParamInfo<WipeCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(Level4Test, TheCreamRubCrossFadesTheThreeCreamsAndShowsHeartsAsTheSecondAndThenTheThirdRise) {
    // Hearts 0 to 6 while the second cream rises to 65 (one each 10), 7 to 13
    // while the third rises to 95 (one each 15), the last when the third is full.
    struct RubHearts {
        int layer;  // the cream rising
        int opacity;
        int hearts;
    };
    // clang-format off
    const RubHearts table[] = {
        {1, 5, 1},  {1, 10, 1}, {1, 15, 2}, {1, 55, 6},  {1, 60, 6},  {1, 65, 7},  {1, 250, 7},
        {2, 5, 8},  {2, 15, 8}, {2, 20, 9}, {2, 90, 13}, {2, 95, 14}, {2, 250, 14}, {2, 255, 15},
    };
    // clang-format on
    playUntil(kRubCream);
    ASSERT_GE(stepUntil([&] { return node("rubHand").isVisible(); }, 5.0), 0);
    EXPECT_EQ(opacity("creamLayers[0]"), 255);
    EXPECT_FLOAT_EQ(node("heartBar").getPositionX(), 168);
    EXPECT_EQ(heartsShown(), 0);

    const Vec2 belly = h.centreOf("creamLayers[0]");
    h.touchDown(belly);
    h.step();
    int changes = 0;
    std::vector<std::pair<int, int>> seen;
    auto creams = [&] {
        return std::vector<int>{opacity("creamLayers[0]"), opacity("creamLayers[1]"),
                                opacity("creamLayers[2]")};
    };
    std::vector<int> last = creams();
    sway(
        belly, 600,
        [&] {
            const std::vector<int> now = creams();
            if (now == last) return;
            ++changes;
            last = now;
            EXPECT_FALSE(node("rubHand").isVisible());
            // One cream gives way to the next, unit for unit.
            if (now[2] == 0) {
                EXPECT_EQ(now[0] + now[1], 255);
            } else {
                EXPECT_EQ(now[0], 0);
                EXPECT_EQ(now[1] + now[2], 255);
            }
            const int rising = now[2] == 0 ? 1 : 2;
            seen.emplace_back(rising, now[rising]);
            for (const RubHearts& row : table)
                if (row.layer == rising && row.opacity == now[rising]) {
                    EXPECT_EQ(heartsShown(), row.hearts) << "cream " << rising << " at " << row.opacity;
                }
        },
        [&] { return last[2] == 255; });
    const double done = h.now();
    h.touchUp(belly);
    h.step();
    // 51 steps fill the second cream, the last of them also starting the
    // third, which 50 more fill: 102 steps in 101 moves.
    EXPECT_EQ(changes, 101);
    EXPECT_EQ(heartsShown(), kHearts);
    for (const RubHearts& row : table)
        EXPECT_NE(std::find(seen.begin(), seen.end(), std::make_pair(row.layer, row.opacity)), seen.end())
            << row.layer << " " << row.opacity;
    EXPECT_FALSE(node("rubHand").isVisible());  // the rub is over: no hand after the release
    // The bar slides out in 0.5 s (and the next phase brings it back).
    stepUntil(done + 0.5 - kFrame);
    EXPECT_LT(node("heartBar").getPositionX(), -150);
}

// ============================================================================
// Drops off target
// ============================================================================

struct ReleaseCase {
    const char* name;
    PlayIndex step;  // the play's step that uses the tool
    int tool;
    Vec2 hint;  // where the hand nudges again
    const char* guide;
};
// clang-format off
const ReleaseCase kReleases[] = {
    {"Dress",      kDressOn,   1, {500, 730}, "targetRing"},
    {"FaceCloth",  kWipeFace,  2, {500, 550}, "pointerHand"},
    {"Bandage",    kBandageOn, 4, {500, 730}, "targetRing"},
    {"Oil",        kOilOn,     5, {500, 550}, "targetRing"},
    {"CreamCloth", kWipeCream, 6, {500, 380}, "pointerHand"},
};
// clang-format on

class Level4ReleaseTest : public Level4Test, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(Level4ReleaseTest, LetGoShortOfItsGoalTheToolFliesBackInHalfASecondAndTheHintReturns) {
    const ReleaseCase& c = GetParam();
    playUntil(c.step);
    ASSERT_GE(waitOffered(level4::icon(c.tool)), 0);
    Node& tool = node(at("toolSprites", c.tool));
    Node& hand = node("handSprite");

    h.touchDown(cell(c.tool));
    h.step();
    const Vec2 home = tool.getPosition();
    EXPECT_TRUE(tool.isVisible());
    EXPECT_TRUE(node(c.guide).isVisible());
    EXPECT_FALSE(hand.isVisible());
    EXPECT_FALSE(node(level4::icon(c.tool)).isVisible());

    const Vec2 away = onScreen({600, 120});  // below the panel, far from every target
    h.touchMove(away);
    h.step();
    EXPECT_NEAR(tool.getPositionX(), 600, 0.01);
    const std::size_t stopsBefore = h.recorder().ofKind("effects_stopped").size();
    h.touchUp(away);
    h.step();
    const double up = h.now();
    EXPECT_EQ(h.recorder().ofKind("effects_stopped").size(), stopsBefore + 1);
    EXPECT_FALSE(node(c.guide).isVisible());
    EXPECT_FALSE(node("targetRing").isVisible());

    // Touch is off while it flies: the cell does not answer.
    const long taps = count("TapButton.mp3");
    h.tap(cell(c.tool));
    EXPECT_EQ(count("TapButton.mp3"), taps);

    stepUntil(up + kDropBack - kFrame);
    EXPECT_TRUE(tool.isVisible());
    EXPECT_FALSE(node(level4::icon(c.tool)).isVisible());
    EXPECT_FALSE(hand.isVisible());
    h.step();
    EXPECT_NEAR(h.now(), up + kDropBack, kTimeTol);
    EXPECT_FALSE(tool.isVisible());
    EXPECT_NEAR(tool.getPositionX(), home.x, 0.01);
    EXPECT_NEAR(tool.getPositionY(), home.y, 0.01);
    EXPECT_TRUE(node(level4::icon(c.tool)).isVisible());
    EXPECT_EQ(icon(c.tool), 255);
    EXPECT_TRUE(hand.isVisible());
    EXPECT_EQ(hand.getPosition(), c.hint);
    h.step(10);  // the nudge to the right
    EXPECT_GT(hand.getPositionX(), c.hint.x);
    EXPECT_EQ(hand.getPositionY(), c.hint.y);

    // And the step can be played after all.
    EXPECT_GE(level4::kPlay[c.step](*this), 0);
    EXPECT_EQ(count("TapButton.mp3"), taps + 1);
}

INSTANTIATE_TEST_SUITE_P(DragTools, Level4ReleaseTest, ::testing::ValuesIn(kReleases),
                         [](const ::testing::TestParamInfo<ReleaseCase>& p) {
                             return std::string(p.param.name);
                         });

// ============================================================================
// The cloth held still, a wipe across releases, the rub sound
// ============================================================================

TEST_F(Level4Test, AClothHeldStillOverTheFaceMakesNoProgressEachStepNeedsAMove) {
    playUntil(kWipeFace);
    ASSERT_GE(waitOffered(level4::icon(2)), 0);
    const Vec2 face = h.centreOf("targetMarker");
    h.touchDown(cell(2));
    h.step();
    h.touchMove(face);
    h.step();
    EXPECT_EQ(opacity("faceDrops"), 250);
    const long rubs = count("towel RUB.mp3");
    h.advance(3.0);
    EXPECT_EQ(opacity("faceDrops"), 250);
    EXPECT_EQ(count("towel RUB.mp3"), rubs);
    h.touchMove(face + Vec2(3, 0));
    h.step();
    EXPECT_EQ(opacity("faceDrops"), 245);
    EXPECT_EQ(count("towel RUB.mp3"), rubs + 1);
    // A second move within 0.1 s of the step takes none.
    h.touchMove(face);
    h.step();
    EXPECT_EQ(opacity("faceDrops"), 245);
    h.touchUp(face);
    h.step();
}

TEST_F(Level4Test, AWipeLetGoHalfWayKeepsItsOpacityAndHeartsAndGoesOnFromThereNextTime) {
    playUntil(kWipeFace);
    ASSERT_GE(waitOffered(level4::icon(2)), 0);
    const Vec2 face = h.centreOf("targetMarker");
    h.touchDown(cell(2));
    h.step();
    const auto halfWiped = [&] { return opacity("faceDrops") <= 200; };
    const auto nothing = [] {};
    sway(face, 100, nothing, halfWiped);
    h.touchUp(face);
    h.step();
    const int left = opacity("faceDrops");
    const int hearts = heartsShown();
    EXPECT_EQ(left, 200);
    EXPECT_EQ(hearts, 6);

    // Back on the panel once the cloth is home.
    ASSERT_GE(stepUntil([&] { return node(level4::icon(2)).isVisible(); }, 1.0), 0);
    EXPECT_EQ(opacity("faceDrops"), left);
    EXPECT_EQ(heartsShown(), hearts);
    h.touchDown(cell(2));
    h.step();
    h.touchMove(face);
    h.step();
    EXPECT_EQ(opacity("faceDrops"), left - 5);
    h.touchUp(face);
    h.step();
}

TEST_F(Level4Test, TheRubSoundComesAtMostEveryPoint79SecondsAndStopsWhenTheFaceIsCleanNotTheCream) {
    for (PlayIndex wipe : {kWipeFace, kWipeCream}) {
        SCOPED_TRACE(wipe == kWipeFace ? "face" : "cream");
        const std::size_t playedBefore = h.audio().effects().size();
        const std::size_t stopsBefore = h.recorder().ofKind("effects_stopped").size();
        playUntil(wipe + 1);
        std::vector<double> rubs;
        for (std::size_t i = playedBefore; i < h.audio().effects().size(); ++i)
            if (h.audio().effects()[i].file == "towel RUB.mp3") rubs.push_back(h.audio().effects()[i].t);
        ASSERT_GE(rubs.size(), 5u);
        for (std::size_t i = 1; i < rubs.size(); ++i) EXPECT_GE(rubs[i] - rubs[i - 1], 0.79 - kTimeTol) << i;
        // With a move every frame the next sound comes on the first move after the wait.
        EXPECT_LE(rubs[1] - rubs[0], 0.79 + 2 * kFrame + kTimeTol);
        const auto stops = h.recorder().ofKind("effects_stopped");
        if (wipe == kWipeFace) {
            ASSERT_EQ(stops.size(), stopsBefore + 1);
            EXPECT_NEAR(stops.back().t, times[wipe], kTimeTol);
        } else {
            EXPECT_EQ(stops.size(), stopsBefore);
        }
    }
}

// ============================================================================
// Taps that count once; the injection and its tray
// ============================================================================

TEST_F(Level4Test, TheDressTappedTwiceOpensOnceAndTheFaceWipeIsOfferedOnce) {
    playUntil(kTapDress);
    ASSERT_GE(stepUntil([&] { return node("handSprite").isVisible(); }, 5.0), 0);
    const double first = tapNode("targetMarker");
    EXPECT_EQ(opacity("targetMarker"), 254);
    EXPECT_FALSE(node("handSprite").isVisible());
    EXPECT_EQ(sprite("dressLayer").getTextureFile(), "L4_dress2.png");
    const std::size_t actions = node("dressLayer").getNumberOfRunningActions();
    h.advance(0.1);
    EXPECT_EQ(sprite("dressLayer").getTextureFile(), "L4_dress3.png");
    tapNode("targetMarker");
    EXPECT_EQ(node("dressLayer").getNumberOfRunningActions(), actions);
    EXPECT_EQ(opacity("targetMarker"), 254);

    EXPECT_NEAR(waitOffered(level4::icon(2)), first + 0.2 + 1.0, kTimeTol);
    EXPECT_EQ(sprite("dressLayer").getTextureFile(), "L4_dress3.png");
    EXPECT_EQ(node("heartBar").getNumberOfRunningActions(), 1u);  // one slide in, not two
    h.advance(2.0);
    EXPECT_FLOAT_EQ(node("heartBar").getPositionX(), 168);
    EXPECT_EQ(node("handSprite").getPosition().y, 550);
}

TEST_F(Level4Test, TheInjectionTappedTwiceIsGivenOnceAndThePanelTurnsItsPageOnce) {
    playUntil(kTapInjection);
    const double first = level4::tapInjection(*this);
    ASSERT_GE(first, 0);
    EXPECT_EQ(opacity("targetMarker"), 253);
    const std::size_t actions = node("injectionSprite").getNumberOfRunningActions();
    tapNode("targetMarker");
    EXPECT_EQ(node("injectionSprite").getNumberOfRunningActions(), actions);
    EXPECT_EQ(opacity("targetMarker"), 253);

    stepUntil(first + 0.5);
    EXPECT_EQ(node("injectionSprite").getPosition(), Vec2(150, 544));
    EXPECT_EQ(node("injectionSprite").getRotation(), 0.0f);
    EXPECT_NEAR(waitOffered(level4::icon(4)), first + 0.5 + 1.0 + 1.2, kTimeTol);
    // One page turn: page two grew once and stays.
    for (int i = 4; i <= 6; ++i) EXPECT_FLOAT_EQ(node(level4::cell(i)).getScaleX(), 1.0f) << i;
    h.advance(3.0);
    EXPECT_EQ(icon(4), 255);
    EXPECT_EQ(node("targetMarker").getPosition(), Vec2(207, 208));
}

TEST_F(Level4Test, TheInjectionAnswersOnlyOnceItsTrayHasComeAndNotBeforeTheTrayIsCalled) {
    playUntil(kCallTray);
    ASSERT_GE(waitOffered(level4::icon(3)), 0);
    // Before the tray is called the marker's spot (on her face) does nothing.
    tapNode("targetMarker");
    EXPECT_EQ(opacity("targetMarker"), 254);
    EXPECT_EQ(icon(3), 255);

    const double called = tapNode(level4::cell(3));
    EXPECT_EQ(icon(3), 150);
    EXPECT_TRUE(node(level4::icon(3)).isVisible());
    // While the tray slides in, the marker still lies on her face.
    h.advance(0.3);
    tapNode("targetMarker");
    EXPECT_EQ(opacity("targetMarker"), 254);
    EXPECT_EQ(node("injectionSprite").getNumberOfRunningActions(), 0u);

    stepUntil(called + 0.7);
    EXPECT_EQ(node("toolSprites[3]").getPosition(), Vec2(84, 493));
    EXPECT_EQ(node("targetMarker").getPosition(), Vec2(110, 186));
    EXPECT_EQ(opacity("targetMarker"), 254);
    // The syringe is drawn under the marker (its barrel and needle lie in
    // 100..170 x 10..45 of the picture), so a tap on it is a tap there.
    const Vec2 onSyringe = node("injectionSprite").convertToNodeSpace(h.centreOf("targetMarker"));
    EXPECT_GT(onSyringe.x, 100);
    EXPECT_LT(onSyringe.x, 170);
    EXPECT_GT(onSyringe.y, 10);
    EXPECT_LT(onSyringe.y, 45);
    tapNode("targetMarker");
    EXPECT_EQ(opacity("targetMarker"), 253);
}

// The dress and the injection answer a tap within the reach a drop has (a
// probe's box under the finger meeting the marker's) and anywhere on the
// picture the hint points at; a tap on the mother's face, on neither, does not.
struct TapCase {
    const char* name;
    PlayIndex step;     // kTapDress or kTapInjection
    const char* where;  // the node whose centre is tapped
    Vec2 by;            // and this far from it, in design points
    bool answers;
};

// clang-format off
const TapCase kTaps[] = {
    // name                   step           where              by        answers
    {"DressOnTheMarker",      kTapDress,     "targetMarker",    {0, 0},   true},
    {"DressAboveTheMarker",   kTapDress,     "targetMarker",    {0, 15},  true},
    {"DressUnderTheHint",     kTapDress,     "handSprite",      {0, 0},   true},
    {"DressInItsMiddle",      kTapDress,     "dressLayer",      {0, 0},   true},
    {"DressOnTheFace",        kTapDress,     "momFace",         {0, 0},   false},
    {"InjectionOnTheMarker",  kTapInjection, "targetMarker",    {0, 0},   true},
    {"InjectionAboveTheMarker", kTapInjection, "targetMarker",  {0, 15},  true},
    {"InjectionUnderTheHint", kTapInjection, "handSprite",      {0, 0},   true},
    {"InjectionInItsMiddle",  kTapInjection, "injectionSprite", {0, 0},   true},
    {"InjectionOnTheFace",    kTapInjection, "momFace",         {0, 0},   false},
};
// clang-format on

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class Level4TapTest : public Level4Test, public ::testing::WithParamInterface<TapCase> {};

TEST_P(Level4TapTest, TheDressAndTheInjectionAnswerOnTheirPictureAndWithinADropsReach) {
    const TapCase& c = GetParam();
    playUntil(c.step);
    if (c.step == kTapInjection) {
        ASSERT_GE(stepUntil([&] { return node("toolSprites[3]").getNumberOfRunningActions() == 0; }, 5.0), 0);
    }
    ASSERT_GE(stepUntil([&] { return node("handSprite").isVisible(); }, 5.0), 0);
    const int before = opacity("targetMarker");
    const Vec2 p = h.centreOf(c.where) + c.by;
    h.touchDown(p);
    h.step();
    h.touchUp(p);
    h.step();
    EXPECT_EQ(opacity("targetMarker"), c.answers ? before - 1 : before);
    EXPECT_EQ(node("handSprite").isVisible(), !c.answers);
    if (c.answers) {
        const char* moving = c.step == kTapDress ? "dressLayer" : "injectionSprite";
        EXPECT_GT(node(moving).getNumberOfRunningActions(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Taps, Level4TapTest, ::testing::ValuesIn(kTaps),
                         [](const ::testing::TestParamInfo<TapCase>& p) { return p.param.name; });

// ============================================================================
// The finger's rub of the belly
// ============================================================================

TEST_F(Level4Test, TheBellyRubNeedsAFreshTouchOnTheBellyWhileTheRubHandShowsAndPausesOffTheBelly) {
    playUntil(kRubCream);
    const Vec2 belly = h.centreOf("creamLayers[0]");
    const Vec2 off = onScreen({600, 120});
    auto second = [&] { return opacity("creamLayers[1]"); };

    // Before the rub hand shows (0.5 s after the bottle is home) a touch on the belly arms nothing.
    Node& bottle = node("toolSprites[5]");
    const auto bottleHome = [&] { return bottle.getNumberOfRunningActions() == 0 && !bottle.isVisible(); };
    ASSERT_GE(stepUntil(bottleHome, 5.0), 0);
    EXPECT_FALSE(node("rubHand").isVisible());
    h.touchDown(belly);
    h.step();
    swayFor(belly, 20);
    EXPECT_EQ(second(), 0);
    h.touchUp(belly);
    h.step();
    ASSERT_GE(stepUntil([&] { return node("rubHand").isVisible(); }, 1.0), 0);

    // A touch that begins off the belly does not rub when it moves onto it.
    h.touchDown(off);
    h.step();
    swayFor(belly, 20);
    EXPECT_EQ(second(), 0);
    EXPECT_TRUE(node("rubHand").isVisible());
    h.touchUp(belly);
    h.step();

    // One that begins on it does; off the belly it pauses, and back on it goes on.
    h.touchDown(belly);
    h.step();
    swayFor(belly, 10);
    const int rubbed = second();
    EXPECT_GT(rubbed, 0);
    EXPECT_FALSE(node("rubHand").isVisible());
    swayFor(off, 20);
    EXPECT_EQ(second(), rubbed);
    swayFor(belly, 10);
    EXPECT_GT(second(), rubbed);

    // Letting go shows the rub hand again, and the next rub goes on from there.
    h.touchUp(belly);
    h.step();
    EXPECT_TRUE(node("rubHand").isVisible());
    const int kept = second();
    h.touchDown(belly);
    h.step();
    h.touchMove(belly + Vec2(5, 0));
    h.step();
    EXPECT_EQ(second(), kept + 5);
    h.touchUp(belly);
    h.step();
    const double done = level4::rub(*this, belly, belly, [&] { return opacity("creamLayers[2]") == 255; });
    ASSERT_GE(done, 0);
    EXPECT_NEAR(waitOffered(level4::icon(6)), done + 0.5 + 1.0, kTimeTol);
}

// ============================================================================
// The panel's second page and the last phase's hearts
// ============================================================================

TEST_F(Level4Test, TheBandagesStepFoldsPageOneAtOnceAndUnfoldsPageTwoInAThirdOfASecond) {
    playUntil(kTapInjection);
    const double tap = level4::tapInjection(*this);
    ASSERT_GE(tap, 0);
    const double step6 = tap + 0.5 + 1.0;
    stepUntil(step6);
    EXPECT_EQ(node("toolCells[1]").getScaleX(), 1.0f);
    h.step();
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(node(level4::cell(i)).getScaleX(), 0.0f) << i;
    EXPECT_GT(node("toolCells[4]").getScaleX(), 0.0f);
    EXPECT_LT(node("toolCells[4]").getScaleX(), 1.0f);
    stepUntil(step6 + 0.3 - kFrame);
    EXPECT_LT(node("toolCells[6]").getScaleX(), 1.0f);
    h.step();
    for (int i = 4; i <= 6; ++i) EXPECT_FLOAT_EQ(node(level4::cell(i)).getScaleX(), 1.0f) << i;
    EXPECT_EQ(icon(4), 150);  // offered only with the delayed start
    EXPECT_NEAR(waitOffered(level4::icon(4)), step6 + 1.2, kTimeTol);
}

TEST_F(Level4Test, TheLastPhasesHeartsStartEmptyAndThePointingHandWaitsAtTheBellyUntilTheClothIsPicked) {
    playUntil(kWipeCream);
    const double step8 = times[kRubCream] + 0.5;
    stepUntil(step8 - kFrame);
    EXPECT_EQ(heartsShown(), kHearts);
    h.step();
    EXPECT_EQ(heartsShown(), 0);
    EXPECT_LT(node("heartBar").getPositionX(), -150);  // out since the rub, coming back in
    stepUntil(step8 + 1.0);
    EXPECT_FLOAT_EQ(node("heartBar").getPositionX(), 168);
    EXPECT_FALSE(node("pointerHand").isVisible());
    EXPECT_EQ(node("pointerHand").getPositionY(), 311);
    h.touchDown(cell(6));
    h.step();
    EXPECT_TRUE(node("pointerHand").isVisible());
    EXPECT_NEAR(node("pointerHand").getPositionX(), 132, 15.0);
    h.touchUp(cell(6));
    h.step();
}

// ============================================================================
// SetNextTool out of range
// ============================================================================

// Everything a step could change, node by node.
std::string snapshot(const Node& n) {
    std::ostringstream out;
    out << n.getName() << ' ' << n.getPositionX() << ',' << n.getPositionY() << ' ' << n.getScaleX() << ','
        << n.getScaleY() << ' ' << n.getRotation() << ' ' << n.isVisible() << ' ' << int(n.getOpacity())
        << ' ' << n.getTag() << ' ' << n.getLocalZOrder() << ' ' << n.getNumberOfRunningActions();
    if (const auto* s = dynamic_cast<const engine::Sprite*>(&n)) out << ' ' << s->getTextureFile();
    out << '\n';
    for (const auto& child : n.getChildren()) out << snapshot(*child);
    return out.str();
}

TEST_F(Level4Test, SetNextToolBelowOneOrAboveNineChangesNothingInAnyPhase) {
    for (PlayIndex until : {kDressOn, kCallTray, kRubCream, kPlayEnd}) {
        SCOPED_TRACE("before play step " + std::to_string(until));
        playUntil(until);
        for (int n : {0, -1, 10, 99}) {
            const std::string before = snapshot(layer());
            const std::size_t sounds = h.audio().effects().size();
            level().SetNextTool(n);
            EXPECT_EQ(snapshot(layer()), before) << n;
            EXPECT_EQ(h.audio().effects().size(), sounds) << n;
        }
    }
}

// ============================================================================
// Restart and the way in from the menus
// ============================================================================

TEST_F(Level4Test, RestartFromTheOverlayOpensAFreshLevelFourBehindAFadeWithNoAd) {
    playUntil(kPlayEnd);
    const double shown = waitFor("LevelDone", 10.0);
    ASSERT_GE(shown, 0);
    Node* oldLayer = &layer();
    const int adsBefore = Ads_Value;
    stepUntil(shown + kPanelPopIn);
    h.tap("panelButtons[2]");
    ASSERT_NE(h.find("Level4_BabyBorn"), nullptr);
    EXPECT_NE(h.find("Level4_BabyBorn"), oldLayer);
    h.advance(1.0);
    EXPECT_EQ(interstitials.size(), 1u);
    EXPECT_EQ(Ads_Value, adsBefore);
    EXPECT_EQ(icon(1), 255);
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(icon(i), 150) << i;
    EXPECT_GE(level4::dressOn(*this), 0);
}

TEST(Level4FromTheMenus, TheLevelFourButtonOpensTheNewbornThroughTheLoadingScreen) {
    leveltest::LaunchedGame game;
    Harness& h = game.h;
    leveltest::openFromTheMenus(h, 4);
    EXPECT_EQ(WhichLevel, 4);
    const auto scenes = h.recorder().ofKind("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back().get("name"), "Level4_BabyBorn");
    ASSERT_NE(h.find("toolIcons[1]"), nullptr);
    EXPECT_EQ(h.find("toolIcons[1]")->getOpacity(), 255);
}

}  // namespace
