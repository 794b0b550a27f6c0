// Level 3, the party room: the celebration once all three categories have
// been used, the interstitial that comes with it only when the wall was the
// last, the hand that points at the wallpapers, and where things go.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "choose_support.h"
#include "scenes/levels/RoomDecoration.h"

namespace {

using choosetest::ChooseLevel;
using choosetest::indexed;

// Left unscoped so the names convert to int by themselves in Step, in the tables and in the calls
// to apply.
enum { kWall = 1, kCake = 2, kFloor = 3 };

struct Step {
    int category;
    int item;
};

class RoomTest : public ::testing::Test {
protected:
    RoomTest() {
        // lv is already built when this body runs, so the list is set before a test's first apply.
        // Each entry ties a category number to the name its tiles carry.
        lv.categories = {{kWall, 1, "wallTiles"}, {kCake, 1, "cakeTiles"}, {kFloor, 1, "floorTiles"}};
    }

    engine::Node* layer() { return lv.h.find("RoomDecoration"); }

    ChooseLevel lv{&RoomDecoration::createScene};
};

// ---- the celebration ---------------------------------------------------------------

struct CelebrationCase {
    const char* name;
    std::vector<Step> steps;
    // Counted from zero: 2 is the third step.
    std::size_t firesAt;  // the step after which the burst has played
    bool withAd;
};

// The first six rows are the six orders of three categories. The last two add repeats: in
// WallLastAfterRepeats the distinct categories after each step number 1, 2, 2, 2, 3, so the burst
// comes at index 4.
const CelebrationCase kOrders[] = {
    {"WallCakeFloor", {{kWall, 1}, {kCake, 1}, {kFloor, 1}}, 2, false},
    {"WallFloorCake", {{kWall, 4}, {kFloor, 2}, {kCake, 5}}, 2, false},
    {"CakeWallFloor", {{kCake, 3}, {kWall, 2}, {kFloor, 6}}, 2, false},
    {"FloorWallCake", {{kFloor, 10}, {kWall, 9}, {kCake, 1}}, 2, false},
    {"CakeFloorWall", {{kCake, 2}, {kFloor, 3}, {kWall, 7}}, 2, true},
    {"FloorCakeWall", {{kFloor, 1}, {kCake, 8}, {kWall, 1}}, 2, true},
    {"RepeatsDoNotCount",
     {{kWall, 2}, {kWall, 7}, {kCake, 3}, {kCake, 8}, {kWall, 2}, {kFloor, 9}},
     5,
     false},
    {"WallLastAfterRepeats", {{kCake, 1}, {kFloor, 1}, {kFloor, 6}, {kCake, 10}, {kWall, 10}}, 4, true},
};

// RoomTest stays free of a parameter so that the TEST_F cases can share it; the parameter comes in
// through the second base.
class RoomCelebrationTest : public RoomTest, public ::testing::WithParamInterface<CelebrationCase> {};

TEST_P(RoomCelebrationTest, FiresOnceOnTheThirdDistinctCategoryWithAnAdOnlyWhenTheWallIsLast) {
    const CelebrationCase& c = GetParam();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        lv.apply(c.steps[i].category, c.steps[i].item);
        // Both counts are checked after each step, so a burst or an ad that comes too early fails
        // at the step that caused it.
        const bool fired = i >= c.firesAt;
        EXPECT_EQ(lv.celebrations(), fired ? 1 : 0) << "after step " << i;
        EXPECT_EQ(lv.interstitials, fired && c.withAd ? 1 : 0) << "after step " << i;
    }
    // More changes afterwards only repeat the completion burst.
    const int completions = lv.completions();
    // The wall goes first here on purpose: changing it once the room is complete must not bring an
    // ad, even in the rows that had none.
    lv.apply(kWall, 5);
    lv.apply(kCake, 4);
    lv.apply(kFloor, 7);
    EXPECT_EQ(lv.completions(), completions + 3);
    EXPECT_EQ(lv.celebrations(), 1);
    EXPECT_EQ(lv.interstitials, c.withAd ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, RoomCelebrationTest, ::testing::ValuesIn(kOrders),
                         [](const ::testing::TestParamInfo<CelebrationCase>& p) { return p.param.name; });

TEST_F(RoomTest, TheCelebrationBurstsAtTheScreenCentreRightAfterTheInterstitial) {
    // The wall has to come last, or there would be no interstitial to compare with.
    lv.apply(kCake, 1);
    lv.apply(kFloor, 1);
    lv.apply(kWall, 1);

    const auto& events = lv.h.recorder().events();
    // The list's size stands for "not found". A missing burst stops at the ASSERT_LT, and a
    // missing ad fails the last check, since its index is then above the burst's.
    std::size_t ad = events.size(), burst = events.size();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind == "jni" && events[i].get("method") == "interstitialAd") ad = i;
        if (events[i].kind == "particles" && events[i].get("file") == choosetest::kCelebration) {
            burst = i;
            EXPECT_FLOAT_EQ(std::strtof(events[i].get("x").c_str(), nullptr), 384.0f);
            EXPECT_FLOAT_EQ(std::strtof(events[i].get("y").c_str(), nullptr), 512.0f);
        }
    }
    ASSERT_LT(burst, events.size());
    EXPECT_LT(ad, burst);
}

// ---- applying -----------------------------------------------------------------------

struct ApplyCase {
    int category;
    int item;
    const char* sprite;
    const char* picture;
    engine::Vec2 completion;  // in the level layer, after the tall-screen offset
};

// The picture's name ends in the item number, and the match is exact, down to the small w of wall
// and the capitals of Cake and Floor.
const ApplyCase kApplies[] = {
    {kWall, 3, "wallSprite", "RD_wall_3.png", {387, 486}},
    {kCake, 9, "cakeSprite", "RD_Cake_9.png", {385, 314}},
    {kFloor, 6, "floorSprite", "RD_Floor_6.png", {384, 120}},
};

class RoomApplyTest : public RoomTest, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(RoomApplyTest, ShowsTheRoomSpriteWithTheChosenPictureAndBurstsAtItsPoint) {
    const ApplyCase& c = GetParam();
    EXPECT_FALSE(lv.sprite(c.sprite)->isVisible());
    lv.apply(c.category, c.item);
    EXPECT_TRUE(lv.sprite(c.sprite)->isVisible());
    EXPECT_EQ(lv.picture(c.sprite), c.picture);

    auto bursts = lv.h.recorder().ofKind("particles");
    // Must stop the test here, because back() on an empty list is undefined.
    ASSERT_FALSE(bursts.empty());
    // The table's point is in the layer's own space while the recorded burst is compared in world
    // space, so it is converted first.
    const engine::Vec2 expected = layer()->convertToWorldSpace(c.completion);
    EXPECT_NEAR(std::strtof(bursts.back().get("x").c_str(), nullptr), expected.x, 0.01);
    EXPECT_NEAR(std::strtof(bursts.back().get("y").c_str(), nullptr), expected.y, 0.01);
}

// With no naming function the cases go by their place in the table: 0 is the wall, 1 the cake, 2
// the floor.
INSTANTIATE_TEST_SUITE_P(Categories, RoomApplyTest, ::testing::ValuesIn(kApplies));

TEST_F(RoomTest, TheRoomStartsBareWithOnlyTheTable) {
    EXPECT_TRUE(lv.sprite("tableSprite")->isVisible());
    EXPECT_FALSE(lv.sprite("wallSprite")->isVisible());
    EXPECT_FALSE(lv.sprite("cakeSprite")->isVisible());
    EXPECT_FALSE(lv.sprite("floorSprite")->isVisible());
}

TEST_F(RoomTest, EveryCategorysTileStandsWhereTheWallTileOfTheSameNumberStands) {
    const float heights[] = {667, 533, 394, 261, 127};
    const float midX = lv.sprite("rightPanel")->getContentSize().width / 2;
    for (int k = 1; k <= 10; ++k) {
        const engine::Vec2 wall = lv.sprite(indexed("wallTiles", k))->getPosition();
        // Tiles 6 to 10 reuse the five heights: k = 7 gives index 6 % 5 = 1, so 533, the same spot
        // as tile 2.
        EXPECT_EQ(wall, engine::Vec2(midX, heights[(k - 1) % 5])) << k;
        EXPECT_EQ(lv.sprite(indexed("cakeTiles", k))->getPosition(), wall) << k;
        EXPECT_EQ(lv.sprite(indexed("floorTiles", k))->getPosition(), wall) << k;
    }
}

TEST_F(RoomTest, TheWallTilesComeFirstThenCakeAndFloorTilesInTurn) {
    std::vector<std::string> expected = {"pageDownArrow", "pageUpArrow"};
    for (int k = 1; k <= 10; ++k) expected.push_back(indexed("wallTiles", k));
    for (int k = 1; k <= 10; ++k) {
        expected.push_back(indexed("cakeTiles", k));
        expected.push_back(indexed("floorTiles", k));
    }
    std::vector<std::string> made;
    for (const auto& child : lv.h.find("rightPanel")->getChildren()) made.push_back(child->getName());
    // Compares length as well as order: two arrows, ten wall tiles and twenty alternating ones
    // make 32, so an extra child fails too.
    EXPECT_EQ(made, expected);
}

// ---- the hand -----------------------------------------------------------------------

TEST_F(RoomTest, TheHandNudgesTowardsThePanelUntilTheFirstWallpaper) {
    engine::Sprite* hand = lv.sprite("roomHand");
    lv.h.advance(0.3);
    EXPECT_TRUE(hand->isVisible());
    // Only a lower bound, so the test does not depend on how far the nudge has got at 0.3 s.
    EXPECT_GT(hand->getPositionX(), 480.0f);

    lv.apply(kCake, 2);
    lv.apply(kFloor, 2);
    EXPECT_TRUE(hand->isVisible());

    // This is also the third category, so the hand must go in the same step that completes the
    // room.
    lv.apply(kWall, 2);
    EXPECT_FALSE(hand->isVisible());
    // Once hidden, the hand must stay so through later changes, to the wall or to another
    // category.
    lv.apply(kWall, 3);
    lv.apply(kCake, 3);
    EXPECT_FALSE(hand->isVisible());
}

}  // namespace
