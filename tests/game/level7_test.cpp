// Level 7, feeding the baby, played through the headless backend.
//
// Index: fixture and seeds; whole plays for several seeds; the same seed,
// the same foods; the room and the panel; wrong foods and drops off target;
// spoon feeding; after the end; from the menus.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/ApplicationShell.h"
#include "app/CommonClass.h"
#include "app/GameState.h"
#include "built_levels.h"
#include "engine/headless.h"

using namespace leveltest;
using engine::headless::HarnessOptions;

namespace {

constexpr double kBubbleGrows = 1.0 + 0.5;
constexpr double kBack = 0.5;  // a food home again, or the spoon
constexpr double kDrinkTime = 3.0;
constexpr double kEatTime = 6 * 0.2;
constexpr double kBowlTakenAway = 1.0 + 0.5 + 0.5 + 0.5;  // the third spoonful to the bowl's burst
constexpr double kSpoonBack = 2.0 + 0.5;                  // a spoonful to the spoon back on the tray

constexpr Vec2 kMouth{381, 582};  // the drop zone of foods 1 to 5 and of the spoonfuls, in the layer
constexpr Vec2 kTray{299, 534};   // the bowl's
constexpr Vec2 kAway{650, 400};   // off every target and off the way to them
constexpr Vec2 kHint{293, 756};

const Vec2 kFixedAt[] = {{}, {382, 506}, {414, 485}, {414, 485}, {414, 485}, {414, 485}, {298, 513}};

// The first food a seed asks for: the engine's twister, seeded, drawn
// uniformly from 1 to 6 (the first request never repeats an earlier one).
int firstDraw(std::uint32_t seed) {
    std::mt19937 twister(seed);
    return std::uniform_int_distribution<int>(1, 6)(twister);
}

std::uint32_t seedAskingFirst(int food) {
    std::uint32_t seed = 1;
    while (firstDraw(seed) != food) ++seed;
    return seed;
}

HarnessOptions seeded(std::uint32_t seed) {
    HarnessOptions options;
    options.seed = seed;
    return options;
}

std::string foodName(const ::testing::TestParamInfo<int>& param) {
    return "Food" + std::to_string(param.param);
}
std::string seedName(const ::testing::TestParamInfo<std::uint32_t>& param) {
    return "Seed" + std::to_string(param.param);
}

// The shared level fixture on a seed of its own, with the feeding's ways in.
class Level7Test : public leveltest::LevelTest {
protected:
    explicit Level7Test(std::uint32_t seed = 1) : LevelTest(level7::kInfo, seeded(seed)) {}

    int asked() { return level7::waitAsked(*this); }
    double give(int food) { return level7::giveFood(*this, food); }
    Node& item(int food) { return node(level7::item(food)); }
    Node& icon(int food) { return node(level7::icon(food)); }
    Node& spoon() { return node("feedSpoon"); }
    std::string bowlPicture() { return sprite(level7::item(level7::kBowl)).getTextureFile(); }
    bool spoonReady() { return level7::spoonReady(*this); }
    long taps() { return count(leveltest::kTapSound); }
    long eaten() { return count(level7::kEatingSound); }

    // Asks for the bowl, gives it and waits for the spoon on the tray.
    void toTheSpoon() {
        ASSERT_EQ(asked(), level7::kBowl);
        ASSERT_GE(give(level7::kBowl), 0);
        ASSERT_GE(stepUntil([&] { return spoonReady(); }, 2.0), 0);
    }
    // Picks the spoon up and holds it; the finger's point.
    Vec2 holdSpoon() {
        const Vec2 finger = h.centreOf("feedSpoon");
        h.touchDown(finger);
        h.step();
        return finger;
    }
    // With the spoon held, puts its probe on a layer point.
    void probeAt(Vec2& finger, Vec2 layerPoint) {
        finger = onScreen(layerPoint - level7::kSpoonProbe);
        h.touchMove(finger);
        h.step();
    }
};

class Level7SeedTest : public Level7Test, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    Level7SeedTest() : Level7Test(GetParam()) {}
};

// The fixture on a seed whose first request is the food of the parameter.
class Level7WantedTest : public Level7Test, public ::testing::WithParamInterface<int> {
protected:
    Level7WantedTest() : Level7Test(seedAskingFirst(GetParam())) {}
};

// On a seed whose first request is the bowl.
class Level7BowlTest : public Level7Test {
protected:
    Level7BowlTest() : Level7Test(seedAskingFirst(level7::kBowl)) {}
};

// ============================================================================
// Whole plays for several seeds
// ============================================================================

TEST_P(Level7SeedTest, ThreeDifferentFoodsAreAskedAndEachGivenOneEndsWithTheAdAndTheOverlay) {
    std::vector<int> foods;
    std::vector<double> bursts;  // when each food's burst is due
    for (int r = 0; r < level7::kRequests; ++r) {
        const int food = asked();
        SCOPED_TRACE("request " + std::to_string(r + 1) + ", food " + std::to_string(food));
        ASSERT_GE(food, 1);
        ASSERT_LE(food, level7::kFoods);
        if (r > 0) {
            EXPECT_NEAR(h.now(), bursts.back() + kBubbleGrows, kTimeTol);
        }
        foods.push_back(food);

        const double hit = give(food);
        ASSERT_GE(hit, 0) << "the baby never took the food";
        EXPECT_FLOAT_EQ(item(food).getPositionX(), kFixedAt[food].x);
        EXPECT_FLOAT_EQ(item(food).getPositionY(), kFixedAt[food].y);
        EXPECT_FALSE(node("targetRing").isVisible());
        if (food == level7::kBowl) {
            double last = -1;
            for (int s = 0; s < level7::kSpoonfuls; ++s) {
                last = level7::feedSpoonful(*this);
                ASSERT_GE(last, 0) << "spoonful " << s + 1;
            }
            bursts.push_back(last + kBowlTakenAway);
        } else {
            bursts.push_back(hit + (food == 1 ? kDrinkTime : kEatTime) + kBack);
        }
        // The bowl goes back to its cell from its burst on; the others are back by theirs.
        stepUntil(bursts.back() + (food == level7::kBowl ? kBack : 0));
        EXPECT_FALSE(item(food).isVisible());
        EXPECT_TRUE(icon(food).isVisible());
        if (food != level7::kBowl) {
            // A food eaten keeps its last picture; the bottle has only one.
            const std::string last =
                food == 1 ? "L7_usetool1_1.png" : "L7_usetool" + std::to_string(food) + "_6.png";
            EXPECT_EQ(sprite(level7::item(food)).getTextureFile(), last);
        }
    }

    EXPECT_EQ(foods[0], firstDraw(GetParam()));
    EXPECT_EQ(std::set<int>(foods.begin(), foods.end()).size(), foods.size()) << "a food was asked twice";

    ASSERT_GE(waitFor("LevelDone", 10.0), 0);
    const auto added = h.recorder().ofKind("add");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].get("name"), "LevelDone");
    const double overlay = added[0].t;
    EXPECT_NEAR(overlay, bursts.back(), kTimeTol);
    EXPECT_EQ(node("LevelDone").getParent(), &layer());
    EXPECT_EQ(node("LevelDone").getLocalZOrder(), 100);
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_NEAR(interstitials[0], overlay, kTimeTol);

    // Each burst on the mouth, on time.
    const auto made = h.recorder().ofKind("particles");
    std::vector<double> burstTimes;
    for (const auto& e : made) {
        if (e.get("file") != leveltest::kCompletionBurst) continue;
        burstTimes.push_back(e.t);
        EXPECT_EQ(e.get("x"), "381.0");
        EXPECT_EQ(e.get("y"), "571.5");
    }
    ASSERT_EQ(burstTimes.size(), bursts.size());
    for (std::size_t i = 0; i < bursts.size(); ++i) EXPECT_NEAR(burstTimes[i], bursts[i], kTimeTol) << i;

    // The sounds besides the taps, in order: the drinking loop of each food
    // 1 to 5 (stopped when it is done), three spoonfuls of the bowl, and a
    // praise and the burst's sound after each food.
    std::vector<std::string> heard, expected;
    for (const auto& e : h.audio().effects()) {
        if (e.file == leveltest::kTapSound) continue;
        heard.push_back(isPraise(e.file) ? "praise" : e.file);
        EXPECT_EQ(e.loop, e.file == level7::kDrinkSound) << e.file;
    }
    int drunk = 0;
    for (int food : foods) {
        if (food == level7::kBowl) {
            expected.insert(expected.end(), level7::kSpoonfuls, level7::kEatingSound);
        } else {
            expected.push_back(level7::kDrinkSound);
            ++drunk;
        }
        expected.insert(expected.end(), {"praise", "particle 1.mp3"});
    }
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(h.recorder().ofKind("effects_stopped").size(), static_cast<std::size_t>(drunk));
    for (unsigned id : h.audio().activeEffects()) {
        for (const auto& e : h.audio().effects())
            if (e.id == id) {
                EXPECT_FALSE(e.loop) << e.file << " still playing";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level7SeedTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u), seedName);

// ============================================================================
// The same seed, the same foods
// ============================================================================

// Plays a level 7 from its factory on `seed`, pausing `pause` seconds before
// each food and turning the panel's pages to and fro on the way; the foods
// asked for, in order.
std::vector<int> foodsAsked(std::uint32_t seed, double pause) {
    gametest::GameStateGuard state;
    Harness h(seeded(seed));
    WhichLevel = level7::kInfo.whichLevel;
    h.runScene(level7::kInfo.factory());
    leveltest::LevelPlayer p(h, level7::kInfo.className);
    std::vector<int> foods;
    for (int r = 0; r < level7::kRequests; ++r) {
        const int food = level7::waitAsked(p);
        if (food == 0) break;
        foods.push_back(food);
        if (pause > 0) {
            h.advance(pause);
            level7::showPageOf(p, food > 3 ? 1 : 4);  // the other page first
            h.advance(pause);
        }
        if (level7::giveFood(p, food) < 0) break;
        for (int s = 0; food == level7::kBowl && s < level7::kSpoonfuls; ++s) {
            if (pause > 0) h.advance(pause);
            if (level7::feedSpoonful(p) < 0) return foods;
        }
    }
    return foods;
}

TEST(Level7Seeds, TheSameSeedAsksForTheSameThreeFoodsHoweverTheyAreGiven) {
    for (std::uint32_t seed : {1u, 4u, 7u, 10u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<int> prompt = foodsAsked(seed, 0);
        ASSERT_EQ(prompt.size(), 3u);
        EXPECT_EQ(foodsAsked(seed, 1.7), prompt);
        EXPECT_EQ(foodsAsked(seed, 0), prompt);
    }
}

// ============================================================================
// The room and the panel
// ============================================================================

TEST_F(Level7Test, TheSpoonAndTheFoodsWaitOutOfSightAndPageTwoLiesFoldedOnPageOne) {
    EXPECT_FALSE(inSight("feedSpoon"));
    EXPECT_EQ(spoon().getPosition(), Vec2(1435, 512));
    for (int food = 1; food <= level7::kFoods; ++food) EXPECT_FALSE(inSight(level7::item(food))) << food;
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(node(level7::cell(c + 3)).getPosition(), node(level7::cell(c)).getPosition()) << c;
        EXPECT_TRUE(inSight(level7::cell(c))) << c;
        EXPECT_FALSE(inSight(level7::cell(c + 3))) << c;
        EXPECT_EQ(node(level7::cell(c + 3)).getOpacity(), 0) << c;
    }
    EXPECT_EQ(node("targetMarker").getPosition(), kMouth);
    EXPECT_FALSE(node("touchProbe").isVisible());
    EXPECT_EQ(node("touchProbe").getScaleX(), 0.5f);
    EXPECT_FALSE(node("targetRing").isVisible());
    EXPECT_EQ(node("thinkingPopup").getScaleX(), 0.0f);

    // Nothing answers until the bubble has grown: the first request holds
    // touch off for its 1.5 s.
    tapNode(level7::cell(1));
    EXPECT_EQ(taps(), 0);
    EXPECT_FALSE(inSight(level7::item(1)));
    const int food = asked();
    EXPECT_NEAR(h.now(), kBubbleGrows, kFrame + kTimeTol);
    EXPECT_EQ(sprite("popupItem").getTextureFile(), "L7_TP_item" + std::to_string(food) + ".png");
    EXPECT_TRUE(inSight("popupItem"));
    tapNode(level7::cell(1));
    EXPECT_EQ(taps(), 1);
    EXPECT_FALSE(inSight("feedSpoon"));
}

TEST_F(Level7Test, TheBabyBlinksForAMomentEvery2Point5Seconds) {
    Node& blink = node("babyBlink");
    EXPECT_FALSE(blink.isVisible());
    const auto [shown, hidden] = watchShowings("babyBlink", 3 * 2.5 + 0.1);
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_EQ(hidden.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(hidden[i] - shown[i], 0.3, kTimeTol) << i;
        if (i > 0) {
            EXPECT_NEAR(shown[i] - hidden[i - 1], 2.2, kTimeTol) << i;
        }
    }
}

TEST_F(Level7Test, TheArrowsTurnThePagesAndADimArrowIgnoresItsTap) {
    ASSERT_GT(asked(), 0);
    struct Tap {
        const char* arrow;
        bool answers;
        int pageAfter;
    };
    // clang-format off
    const Tap kTaps[] = {
        // arrow            answers  page shown after
        {"pagePrevArrow",   false,   1},
        {"pageNextArrow",   true,    2},
        {"pageNextArrow",   false,   2},
        {"pagePrevArrow",   true,    1},
        {"pageNextArrow",   true,    2},
    };
    // clang-format on
    for (const Tap& t : kTaps) {
        SCOPED_TRACE(std::string(t.arrow) + " to page " + std::to_string(t.pageAfter));
        const long before = taps();
        const double at = tapNode(t.arrow);
        EXPECT_EQ(taps(), before + (t.answers ? 1 : 0));
        const int shown = t.pageAfter == 1 ? 1 : 4, folded = t.pageAfter == 1 ? 4 : 1;
        if (t.answers) {
            EXPECT_EQ(node(t.arrow).getOpacity(), 150);
            const char* other = std::string(t.arrow) == "pageNextArrow" ? "pagePrevArrow" : "pageNextArrow";
            EXPECT_EQ(node(other).getOpacity(), 255);
            stepUntil(at + 0.2);
            EXPECT_NEAR(node(t.arrow).getScaleX(), 0.9f, 1e-4);  // its pulse
        }
        stepUntil(at + 0.2);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(node(level7::cell(shown + i)).getScaleX(), 1.0f) << shown + i;
            EXPECT_EQ(node(level7::cell(shown + i)).getOpacity(), 255) << shown + i;
            EXPECT_EQ(node(level7::cell(folded + i)).getScaleX(), 0.0f) << folded + i;
            EXPECT_EQ(node(level7::cell(folded + i)).getOpacity(), 0) << folded + i;
        }
        h.advance(0.3);  // the pulse done
    }
}

TEST_F(Level7Test, PageTwoUnfoldsInAFifthOfASecondWhilePageOneFoldsAtOnce) {
    ASSERT_GT(asked(), 0);
    const double at = tapNode("pageNextArrow");
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(node(level7::cell(c)).getScaleX(), 0.0f) << c;
    EXPECT_GT(node("toolCells[4]").getScaleX(), 0.0f);
    EXPECT_LT(node("toolCells[4]").getScaleX(), 1.0f);
    stepUntil(at + 0.2 - kFrame);
    EXPECT_LT(node("toolCells[6]").getScaleX(), 1.0f);
    h.step();
    for (int c = 4; c <= 6; ++c) EXPECT_FLOAT_EQ(node(level7::cell(c)).getScaleX(), 1.0f) << c;
}

// ============================================================================
// Wrong foods and drops off target
// ============================================================================

TEST_P(Level7WantedTest, EveryOtherFoodOverTheTargetDoesNothingAndFliesBackWhenLetGo) {
    const int wanted = GetParam();
    ASSERT_EQ(asked(), wanted);
    const Vec2 target = wanted == level7::kBowl ? kTray : kMouth;
    EXPECT_EQ(node("targetMarker").getPosition(), target);
    for (int food = 1; food <= level7::kFoods; ++food) {
        if (food == wanted) continue;
        SCOPED_TRACE("food " + std::to_string(food));
        ASSERT_TRUE(level7::showPageOf(*this, food));
        const auto heard = effects();
        Vec2 finger = h.centreOf(level7::cell(food));
        h.touchDown(finger);
        h.step();
        EXPECT_TRUE(node("targetRing").isVisible());
        EXPECT_EQ(level7::glide(*this, finger, target, [] { return false; }), -1);
        h.step(3);

        EXPECT_EQ(effects().size(), heard.size() + 1);  // only the pick's tap
        EXPECT_NEAR(item(food).getPositionX(), target.x, 0.01);
        EXPECT_NEAR(item(food).getPositionY(), target.y, 0.01);
        EXPECT_FLOAT_EQ(node("thinkingPopup").getScaleX(), 0.6f);
        EXPECT_TRUE(node("targetRing").isVisible());
        EXPECT_NE(spoon().getTag(), 10);
        EXPECT_FALSE(inSight("feedSpoon"));

        h.touchUp(finger);
        h.step();
        EXPECT_FALSE(node("targetRing").isVisible());
        h.advance(kBack);
        EXPECT_FALSE(item(food).isVisible());
        EXPECT_TRUE(icon(food).isVisible());
    }
    EXPECT_GE(give(wanted), 0);
}

TEST_P(Level7WantedTest, TheWantedFoodLetGoOffTargetFliesBackWithTouchOffForHalfASecond) {
    const int wanted = GetParam();
    ASSERT_EQ(asked(), wanted);
    ASSERT_TRUE(level7::showPageOf(*this, wanted));
    Vec2 finger = h.centreOf(level7::cell(wanted));
    h.touchDown(finger);
    h.step();
    const Vec2 home = item(wanted).getPosition();
    EXPECT_FALSE(icon(wanted).isVisible());
    EXPECT_EQ(level7::glide(*this, finger, kAway, [] { return false; }), -1);
    EXPECT_NEAR(item(wanted).getPositionX(), kAway.x, 0.01);
    EXPECT_NEAR(item(wanted).getPositionY(), kAway.y, 0.01);
    h.touchUp(finger);
    h.step();
    const double up = h.now();
    EXPECT_FALSE(node("targetRing").isVisible());

    // Touch is off while it flies: a neighbour's cell does not answer.
    const int neighbour = wanted % 3 == 0 ? wanted - 1 : wanted + 1;
    const long before = taps();
    tapNode(level7::cell(neighbour));
    EXPECT_EQ(taps(), before);

    stepUntil(up + kBack - kFrame);
    EXPECT_FALSE(icon(wanted).isVisible());
    h.step();
    EXPECT_TRUE(icon(wanted).isVisible());
    EXPECT_FALSE(item(wanted).isVisible());
    EXPECT_NEAR(item(wanted).getPositionX(), home.x, 0.01);
    EXPECT_NEAR(item(wanted).getPositionY(), home.y, 0.01);
    EXPECT_FALSE(node("handSprite").isVisible()) << "no hand hint comes back for a food";
    EXPECT_FLOAT_EQ(node("thinkingPopup").getScaleX(), 0.6f);
    EXPECT_EQ(count(level7::kDrinkSound), 0);

    // Touch is on again and the food can be given.
    EXPECT_GE(give(wanted), 0);
    EXPECT_EQ(taps(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Foods, Level7WantedTest, ::testing::Range(1, 7), foodName);

// ============================================================================
// Spoon feeding
// ============================================================================

TEST_F(Level7BowlTest, TheBowlStaysOnTheTrayAndTheSpoonComesToFeedIt) {
    ASSERT_EQ(asked(), level7::kBowl);
    const double hit = give(level7::kBowl);
    ASSERT_GE(hit, 0);
    EXPECT_EQ(item(level7::kBowl).getPosition(), kFixedAt[level7::kBowl]);
    EXPECT_EQ(node("targetRing").getPosition(), kMouth);
    EXPECT_EQ(node("targetMarker").getPosition(), kTray);
    EXPECT_EQ(spoon().getTag(), 10);
    EXPECT_EQ(count(level7::kDrinkSound), 0);
    const double ready = stepUntil([&] { return spoonReady(); }, 2.0);
    EXPECT_NEAR(ready, hit + 0.5, kTimeTol);
    EXPECT_TRUE(inSight("feedSpoon"));
    h.advance(0.3);
    EXPECT_NEAR(spoon().getScaleX(), 0.9f, 1e-4);  // pulsing
    h.advance(3.0);
    EXPECT_EQ(item(level7::kBowl).getPosition(), kFixedAt[level7::kBowl]);
}

TEST_F(Level7BowlTest, FoodIconsAreRefusedWhileTheSpoonIsInUse) {
    toTheSpoon();
    std::vector<Vec2> places;
    for (int food = 1; food <= level7::kFoods; ++food) places.push_back(item(food).getPosition());
    for (int food = 1; food <= level7::kFoods; ++food) {
        SCOPED_TRACE("food " + std::to_string(food));
        ASSERT_TRUE(level7::showPageOf(*this, food));  // the arrows still answer
        const long before = taps();
        Vec2 finger = h.centreOf(level7::cell(food));
        h.touchDown(finger);
        h.step();
        level7::glide(*this, finger, kMouth, [] { return false; });
        h.touchUp(finger);
        h.step();
        EXPECT_EQ(taps(), before);
        for (int other = 1; other <= level7::kFoods; ++other)
            EXPECT_EQ(item(other).getPosition(), places[other - 1]) << other;
        EXPECT_FALSE(node("targetRing").isVisible());
    }
    EXPECT_EQ(count(level7::kDrinkSound), 0);
    EXPECT_TRUE(spoonReady());

    // Once the bowl is done, the next food can be picked again.
    for (int s = 0; s < level7::kSpoonfuls; ++s) ASSERT_GE(level7::feedSpoonful(*this), 0);
    const int next = asked();
    ASSERT_NE(next, 0);
    EXPECT_GE(give(next), 0);
}

TEST_F(Level7BowlTest, AnEmptySpoonShowsTheHandDownToTheBowlAndAtTheMouthDoesNothing) {
    toTheSpoon();
    Vec2 finger = holdSpoon();
    Node& hand = node("handSprite");
    EXPECT_TRUE(hand.isVisible());
    EXPECT_EQ(hand.getPosition(), kHint);
    EXPECT_FLOAT_EQ(hand.getRotation(), -130);
    EXPECT_FALSE(node("targetRing").isVisible());
    h.advance(0.3);
    EXPECT_NEAR(hand.getPositionY(), kHint.y - 15, 0.01);  // nudging down
    EXPECT_EQ(hand.getPositionX(), kHint.x);

    probeAt(finger, {381, 582});  // the empty spoon at the mouth
    h.step(3);
    EXPECT_EQ(eaten(), 0);
    EXPECT_FALSE(node("spoonFood").isVisible());
    EXPECT_EQ(bowlPicture(), "L7_usetool6_1.png");
    EXPECT_NEAR(spoon().getPositionX(), layer().convertToNodeSpace(finger).x, 0.01);
    EXPECT_TRUE(hand.isVisible());

    h.touchUp(finger);
    h.step();
    const double up = h.now();
    EXPECT_FALSE(hand.isVisible());
    const long before = taps();
    tapNode("feedSpoon");  // touch is off while it goes back
    EXPECT_EQ(taps(), before);
    const double back = stepUntil([&] { return spoonReady(); }, 2.0);
    EXPECT_NEAR(back, up + kBack, kTimeTol);
    h.advance(0.3);
    EXPECT_NEAR(spoon().getScaleX(), 0.9f, 1e-4);  // its pulse again

    // Dipped, it shows the food and the ring over the mouth instead.
    finger = holdSpoon();
    probeAt(finger, kTray);
    EXPECT_TRUE(node("spoonFood").isVisible());
    EXPECT_FALSE(hand.isVisible());
    EXPECT_TRUE(node("targetRing").isVisible());
    probeAt(finger, kMouth);
    EXPECT_EQ(eaten(), 1);
    h.touchUp(finger);
    h.step();
}

TEST_F(Level7BowlTest, TheSpoonTakesExactlyThreeDipsAndThreeSpoonfulsAndTheThirdEndsTheBowl) {
    toTheSpoon();
    EXPECT_EQ(bowlPicture(), "L7_usetool6_1.png");
    Node& food = node("spoonFood");
    for (int s = 1; s <= level7::kSpoonfuls; ++s) {
        SCOPED_TRACE("spoonful " + std::to_string(s));
        ASSERT_GE(stepUntil([&] { return spoonReady(); }, 5.0), 0);
        Vec2 finger = holdSpoon();
        probeAt(finger, kTray);
        EXPECT_EQ(bowlPicture(), "L7_usetool6_" + std::to_string(s + 1) + ".png");
        EXPECT_TRUE(food.isVisible());
        // A full spoon over the bowl again takes no more.
        probeAt(finger, kAway);
        probeAt(finger, kTray);
        EXPECT_EQ(bowlPicture(), "L7_usetool6_" + std::to_string(s + 1) + ".png");
        // Let go short of the mouth, it keeps its food and comes back to the tray.
        if (s == 1) {
            h.touchUp(finger);
            h.step();
            ASSERT_GE(stepUntil([&] { return spoonReady(); }, 2.0), 0);
            EXPECT_TRUE(food.isVisible());
            finger = holdSpoon();
            EXPECT_TRUE(node("targetRing").isVisible());
            EXPECT_FALSE(node("handSprite").isVisible());
        }
        probeAt(finger, kMouth);
        const double ate = h.now();
        EXPECT_EQ(eaten(), s);
        EXPECT_FALSE(node("targetRing").isVisible());
        EXPECT_EQ(spoon().getPosition(), Vec2(415, 591));
        h.touchUp(finger);
        h.step();
        stepUntil(ate + 0.2);
        EXPECT_FALSE(food.isVisible());
        if (s < level7::kSpoonfuls) {
            EXPECT_EQ(spoon().getTag(), 10);
            EXPECT_NEAR(stepUntil([&] { return spoonReady(); }, 5.0), ate + kSpoonBack, kTimeTol);
        } else {
            EXPECT_EQ(spoon().getTag(), 9);  // the spoon is done
            stepUntil(ate + kBowlTakenAway);
            EXPECT_FLOAT_EQ(spoon().getPositionX(), 1200);
            EXPECT_FALSE(inSight("feedSpoon"));
            EXPECT_EQ(particles(leveltest::kCompletionBurst), 1);
        }
    }
    EXPECT_EQ(bowlPicture(), "L7_usetool6_4.png");
    h.advance(kBack);
    EXPECT_FALSE(item(level7::kBowl).isVisible());
    EXPECT_TRUE(icon(level7::kBowl).isVisible());
    EXPECT_EQ(eaten(), 3);
    EXPECT_NE(asked(), level7::kBowl);  // never asked again
}

// ============================================================================
// After the end
// ============================================================================

TEST_P(Level7SeedTest, AfterTheEndNoFoodIsTakenAndTheMenuButtonStillOpensThePopup) {
    ASSERT_TRUE(level7::playThrough(*this));
    ASSERT_GE(waitFor("LevelDone", 10.0), 0);
    h.advance(1.0);
    const auto heard = effects();
    // Every food, the last one given too, over both targets.
    for (int food = 1; food <= level7::kFoods; ++food) {
        SCOPED_TRACE("food " + std::to_string(food));
        ASSERT_TRUE(level7::showPageOf(*this, food));
        for (Vec2 target : {kMouth, kTray}) {
            level7::dragTo(*this, level7::cell(food), target, [] { return false; });
            h.advance(kBack);
        }
    }
    const auto all = effects();
    ASSERT_GE(all.size(), heard.size());
    for (auto e = all.begin() + static_cast<std::ptrdiff_t>(heard.size()); e != all.end(); ++e)
        EXPECT_EQ(*e, leveltest::kTapSound);
    EXPECT_NE(spoon().getTag(), 10);
    EXPECT_EQ(h.findAll("LevelDone").size(), 1u);
    EXPECT_EQ(interstitials.size(), 1u);

    tapNode("menuButton");
    EXPECT_NE(h.find("Exitpopup"), nullptr);
    EXPECT_TRUE(isRectAdopen);
}

// ============================================================================
// From the menus
// ============================================================================

TEST(Level7FromTheMenus, TheLevelSevenButtonOpensTheFeedingAndRestartOpensItAfresh) {
    leveltest::LaunchedGame game;
    Harness& h = game.h;
    leveltest::openFromTheMenus(h, 7);
    EXPECT_EQ(WhichLevel, 7);
    ASSERT_EQ(h.recorder().ofKind("scene").back().get("name"), "Level7_BabyFeed");

    leveltest::LevelPlayer p(h, level7::kInfo.className);
    ASSERT_TRUE(level7::playThrough(p));
    ASSERT_GE(p.waitFor("LevelDone", 10.0), 0);
    h.advance(1.6);  // the panel pops in
    Node* old = h.find("Level7_BabyFeed");
    h.tap("panelButtons[2]");
    ASSERT_NE(h.find("Level7_BabyFeed"), nullptr);
    EXPECT_NE(h.find("Level7_BabyFeed"), old);
    h.advance(1.0);
    EXPECT_GT(level7::waitAsked(p), 0);
    EXPECT_EQ(h.find("LevelDone"), nullptr);
}

}  // namespace
