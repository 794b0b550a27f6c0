// Level 8, dressing up the mother: four categories with the belt's button on
// the button panel's second page, the belt that follows the dress, dim page
// arrows for the one-page categories, and a celebration without an ad.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "choose_support.h"
#include "scenes/levels/Dressup.h"

namespace {

using choosetest::ChooseLevel;
using choosetest::indexed;

// The values double as indices into categoryButtons: categoryButtons[1] is the dress button and
// categoryButtons[4] the belt button, so renumbering these breaks the panel tests below.
enum { kDress = 1, kHair = 2, kTiara = 3, kBelt = 4 };

struct Step {
    int category;
    // Counted from 1 and carried into the picture's file name: dress 7 shows L3_Dress_7.png. For a
    // belt it is the first of two numbers, the second being the shape set by the dress.
    int item;
};

class DressupTest : public ::testing::Test {
protected:
    // Runs once lv has been built. The tile array names must match the node names in the scene,
    // and the belt alone carries 2, for its button on the second page.
    DressupTest() {
        lv.categories = {{kDress, 1, "dressTiles"},
                         {kHair, 1, "hairTiles"},
                         {kTiara, 1, "tiaraTiles"},
                         {kBelt, 2, "beltTiles"}};
    }

    engine::Vec2 beltPlace() { return lv.sprite("beltSprite")->getPosition(); }

    // GoogleTest builds a new fixture for each test, so every test begins with a new scene and
    // counts of its own; nothing carries over from one parameter to the next.
    ChooseLevel lv{&Dressup::createScene};
};

// ---- the celebration ---------------------------------------------------------------

struct CelebrationCase {
    const char* name;
    std::vector<Step> steps;
    // Zero-based index of the step that completes the set. In RepeatsDoNotCount the belt, the
    // fourth distinct category, first comes at index 6, after three repeats.
    std::size_t firesAt;
};

// In the first four rows a different category comes last each time, so a celebration tied to one
// particular category or order would fail at least one of them.
const CelebrationCase kOrders[] = {
    {"DressHairTiaraBelt", {{kDress, 2}, {kHair, 1}, {kTiara, 1}, {kBelt, 1}}, 3},
    {"BeltTiaraHairDress", {{kBelt, 5}, {kTiara, 4}, {kHair, 9}, {kDress, 10}}, 3},
    {"HairBeltDressTiara", {{kHair, 3}, {kBelt, 2}, {kDress, 6}, {kTiara, 2}}, 3},
    {"TiaraDressBeltHair", {{kTiara, 5}, {kDress, 1}, {kBelt, 3}, {kHair, 7}}, 3},
    {"RepeatsDoNotCount",
     {{kDress, 2}, {kDress, 8}, {kHair, 4}, {kTiara, 1}, {kTiara, 3}, {kHair, 6}, {kBelt, 4}},
     6},
};

class DressupCelebrationTest : public DressupTest, public ::testing::WithParamInterface<CelebrationCase> {};

TEST_P(DressupCelebrationTest, FiresOnceOnTheFourthDistinctCategoryAndNeverWithAnAd) {
    const CelebrationCase& c = GetParam();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        lv.apply(c.steps[i].category, c.steps[i].item);
        // Checked after every step and not just at the end, so a celebration that comes early
        // fails at the step that caused it.
        EXPECT_EQ(lv.celebrations(), i >= c.firesAt ? 1 : 0) << "after step " << i;
    }
    // Both categories have been counted by now, so these two extra choices must leave the count at
    // one.
    lv.apply(kDress, 5);
    lv.apply(kBelt, 1);
    EXPECT_EQ(lv.celebrations(), 1);
    EXPECT_EQ(lv.interstitials, 0);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Orders, DressupCelebrationTest, ::testing::ValuesIn(kOrders),
                         [](const ::testing::TestParamInfo<CelebrationCase>& p) { return p.param.name; });

// ---- applying -----------------------------------------------------------------------

struct ApplyCase {
    int category;
    int item;
    const char* sprite;
    const char* picture;
    engine::Vec2 completion;  // in the level layer, after the tall-screen offset
};

// The belt's burst is expected at the dress's point, (387, 486), not where the belt sprite sits.
// Its picture ends in _1 because no dress has been applied, which leaves the belt in shape 1.
const ApplyCase kApplies[] = {
    {kDress, 7, "dressSprite", "L3_Dress_7.png", {387, 486}},
    {kHair, 10, "hairSprite", "L3_Hair_10.png", {387, 818}},
    {kTiara, 4, "tiaraSprite", "L3_tiara_4.png", {376, 839}},
    {kBelt, 2, "beltSprite", "L3_balt2_1.png", {387, 486}},
};

class DressupApplyTest : public DressupTest, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(DressupApplyTest, PutsTheChosenPictureOnTheMotherAndBurstsAtItsPoint) {
    const ApplyCase& c = GetParam();
    lv.apply(c.category, c.item);
    EXPECT_TRUE(lv.sprite(c.sprite)->isVisible());
    EXPECT_EQ(lv.picture(c.sprite), c.picture);

    auto bursts = lv.h.recorder().ofKind("particles");
    // An assertion that ends the test, because back() on an empty list is undefined.
    ASSERT_FALSE(bursts.empty());
    // The table gives points in the level layer while the burst is compared in world space, so the
    // expected point goes through the layer's own transform.
    const engine::Vec2 expected = lv.h.find("Dressup")->convertToWorldSpace(c.completion);
    EXPECT_NEAR(std::strtof(bursts.back().get("x").c_str(), nullptr), expected.x, 0.01);
    EXPECT_NEAR(std::strtof(bursts.back().get("y").c_str(), nullptr), expected.y, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Categories, DressupApplyTest, ::testing::ValuesIn(kApplies));

TEST_F(DressupTest, TheMotherStartsInDressOneAndHairZeroWithoutTiaraOrBelt) {
    EXPECT_EQ(lv.picture("dressSprite"), "L3_Dress_1.png");
    EXPECT_EQ(lv.picture("hairSprite"), "L3_Hair_0.png");
    EXPECT_FALSE(lv.sprite("tiaraSprite")->isVisible());
    EXPECT_FALSE(lv.sprite("beltSprite")->isVisible());
}

TEST_F(DressupTest, TheMotherBlinksEveryTwoSeconds) {
    engine::Sprite* blink = lv.sprite("momBlink");
    EXPECT_FALSE(blink->isVisible());
    // The two checks bracket the blink: it must have appeared by 2.1 s and be gone again by 2.4 s.
    lv.h.advance(2.1);
    EXPECT_TRUE(blink->isVisible());
    lv.h.advance(0.3);
    EXPECT_FALSE(blink->isVisible());
}

TEST_F(DressupTest, HairTilesFollowTheDressTilesThenTiaraAndBeltTilesInTurn) {
    std::vector<std::string> expected = {"pageDownArrow", "pageUpArrow"};
    for (int k = 1; k <= 10; ++k) expected.push_back(indexed("dressTiles", k));
    for (int k = 1; k <= 10; ++k) expected.push_back(indexed("hairTiles", k));
    // These two alternate within one loop, unlike the dress and hair tiles, which come as two
    // whole runs of ten. The comparison covers the full list of 32 names, so an extra, missing or
    // reordered child fails.
    for (int k = 1; k <= 5; ++k) {
        expected.push_back(indexed("tiaraTiles", k));
        expected.push_back(indexed("beltTiles", k));
    }
    std::vector<std::string> made;
    for (const auto& child : lv.h.find("rightPanel")->getChildren()) made.push_back(child->getName());
    EXPECT_EQ(made, expected);
}

// ---- the belt -----------------------------------------------------------------------

TEST_F(DressupTest, ABeltBeforeAnyDressTakesShapeOneAtItsPlace) {
    lv.apply(kBelt, 3);
    EXPECT_TRUE(lv.sprite("beltSprite")->isVisible());
    EXPECT_EQ(lv.picture("beltSprite"), "L3_balt3_1.png");
    EXPECT_EQ(beltPlace(), engine::Vec2(152, 549));
}

struct BeltFitCase {
    int dress;
    // The second number in the belt's file name: belt 5 with shape 3 is L3_balt5_3.png.
    int shape;
    engine::Vec2 place;
};

// The shape each dress takes and where that shape sits on the body.
const BeltFitCase kFits[] = {
    {1, 1, {152, 549}}, {2, 2, {148, 550}}, {3, 3, {153, 548}}, {4, 4, {153, 550}}, {5, 4, {153, 550}},
    {6, 1, {152, 549}}, {7, 3, {153, 548}}, {8, 1, {152, 549}}, {9, 3, {153, 548}}, {10, 3, {153, 548}},
};

class BeltFitTest : public DressupTest, public ::testing::WithParamInterface<BeltFitCase> {};

TEST_P(BeltFitTest, ChangingTheDressRedrawsAndMovesTheChosenBelt) {
    const BeltFitCase& c = GetParam();
    lv.apply(kBelt, 5);
    // Dress 1 therefore goes through dress 2, which moves the belt to shape 2 before it must come
    // back to shape 1. For the other dresses this line changes nothing and the next one makes the
    // change.
    lv.apply(kDress, c.dress == 1 ? 2 : 1);  // dress 1 is not a change from the start
    lv.apply(kDress, c.dress);
    EXPECT_EQ(lv.picture("beltSprite"), "L3_balt5_" + std::to_string(c.shape) + ".png");
    EXPECT_EQ(beltPlace(), c.place);
    EXPECT_TRUE(lv.sprite("beltSprite")->isVisible());
}

TEST_P(BeltFitTest, ABeltChosenAfterTheDressTakesThatDresssShape) {
    const BeltFitCase& c = GetParam();
    // Dress 1 is already worn at the start, so its case covers a belt chosen with no dress
    // applied. Dress 10, by contrast, must give L3_balt2_3.png at (153, 548).
    if (c.dress != 1) lv.apply(kDress, c.dress);
    lv.apply(kBelt, 2);
    EXPECT_EQ(lv.picture("beltSprite"), "L3_balt2_" + std::to_string(c.shape) + ".png");
    EXPECT_EQ(beltPlace(), c.place);
}

// One instantiation feeds both BeltFitTest tests, giving twenty runs. Each dress appears once in
// the table, which keeps the generated names unique.
INSTANTIATE_TEST_SUITE_P(Dresses, BeltFitTest, ::testing::ValuesIn(kFits),
                         [](const ::testing::TestParamInfo<BeltFitCase>& p) {
                             return "Dress" + std::to_string(p.param.dress);
                         });

TEST_F(DressupTest, ADressChangeBeforeAnyBeltMovesTheHiddenBeltWithoutRedrawingIt) {
    lv.apply(kDress, 2);
    EXPECT_FALSE(lv.sprite("beltSprite")->isVisible());
    // Place and picture part ways here: the sprite is already at shape 2's place but still holds
    // the shape 1 picture. Choosing a belt later is what draws the right shape.
    EXPECT_EQ(lv.picture("beltSprite"), "L3_balt1_1.png");
    EXPECT_EQ(beltPlace(), engine::Vec2(148, 550));
}

// ---- one-page categories --------------------------------------------------------------

struct OnePageCase {
    int category;
    const char* tiles;
};

const OnePageCase kOnePage[] = {{kTiara, "tiaraTiles"}, {kBelt, "beltTiles"}};

class OnePageTest : public DressupTest, public ::testing::WithParamInterface<OnePageCase> {};

TEST_P(OnePageTest, BothPageArrowsAreDimAndIgnoreTaps) {
    const OnePageCase& c = GetParam();
    lv.apply(c.category, 1);
    EXPECT_EQ(lv.sprite("pageDownArrow")->getOpacity(), 150);
    EXPECT_EQ(lv.sprite("pageUpArrow")->getOpacity(), 150);

    // Read after the category has been applied, so that the taps spent on getting there are left
    // out of the comparison.
    const int taps = lv.taps();
    lv.tapAndSettle("pageDownArrow");
    lv.tapAndSettle("pageUpArrow");
    EXPECT_EQ(lv.taps(), taps);
    // All five tiles at full size show that neither arrow turned the page.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(lv.sprite(indexed(c.tiles, k))->getScale(), 1.0f) << k;
}

INSTANTIATE_TEST_SUITE_P(TiaraAndBelt, OnePageTest, ::testing::ValuesIn(kOnePage),
                         [](const ::testing::TestParamInfo<OnePageCase>& p) { return p.param.tiles; });

TEST_F(DressupTest, SwitchingBackToATwoPageCategoryBrightensTheDownArrow) {
    lv.apply(kTiara, 1);
    lv.switchTo(kHair);
    EXPECT_EQ(lv.sprite("pageDownArrow")->getOpacity(), 255);
    // Hair opens on the first of its two pages, so there is nothing above to go to and the up
    // arrow stays dim.
    EXPECT_EQ(lv.sprite("pageUpArrow")->getOpacity(), 150);
}

// ---- the button panel's pages -----------------------------------------------------------

TEST_F(DressupTest, TheButtonDownArrowShowsTheBeltButtonInThePlaceOfTheDressButton) {
    EXPECT_EQ(lv.sprite("categoryButtons[4]")->getScale(), 0.0f);
    lv.tapAndSettle("buttonDownArrow");
    EXPECT_EQ(lv.sprite("categoryButtons[4]")->getScale(), 1.0f);
    // The tag goes with the page as well as the scale: 9 for a button on the page in view, 10 for
    // one on the other page.
    EXPECT_EQ(lv.sprite("categoryButtons[4]")->getTag(), 9);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(lv.sprite(indexed("categoryButtons", i))->getScale(), 0.0f) << i;
        EXPECT_EQ(lv.sprite(indexed("categoryButtons", i))->getTag(), 10) << i;
    }
    // The two buttons share one spot, so scale and tag are what tell them apart.
    EXPECT_EQ(lv.h.centreOf("categoryButtons[4]"), lv.h.centreOf("categoryButtons[1]"));
    EXPECT_EQ(lv.sprite("buttonDownArrow")->getOpacity(), 150);
    EXPECT_EQ(lv.sprite("buttonUpArrow")->getOpacity(), 255);

    lv.tapAndSettle("buttonUpArrow");
    EXPECT_EQ(lv.sprite("categoryButtons[4]")->getScale(), 0.0f);
    EXPECT_EQ(lv.sprite("categoryButtons[4]")->getTag(), 10);
    EXPECT_EQ(lv.sprite("categoryButtons[2]")->getScale(), 1.0f);
    EXPECT_EQ(lv.sprite("categoryButtons[2]")->getTag(), 9);
}

TEST_F(DressupTest, AHiddenCategoryButtonNeverAnswers) {
    // On the first page the hidden belt button shares the dress button's
    // place; the dress is on show, so that tap must do nothing at all.
    lv.tapAndSettle("categoryButtons[1]", choosetest::kSwitchTime);
    EXPECT_EQ(lv.taps(), 0);
    EXPECT_EQ(lv.sprite("beltTiles[1]")->getScale(), 0.0f);

    // On the second page the hair button's place holds nothing that answers.
    lv.tapAndSettle("buttonDownArrow");
    // Tapped by position, since the hair button itself has shrunk to nothing there. The single tap
    // counted below is the arrow's.
    lv.h.tap(lv.h.centreOf("categoryButtons[2]"));
    lv.h.advance(choosetest::kSwitchTime);
    EXPECT_EQ(lv.taps(), 1);
    EXPECT_EQ(lv.sprite("hairTiles[1]")->getScale(), 0.0f);
    EXPECT_EQ(lv.sprite("dressTiles[1]")->getScale(), 1.0f);
}

TEST_F(DressupTest, AButtonOnItsWayToTheHiddenPageNoLongerAnswers) {
    lv.h.tap("buttonDownArrow");
    // The button must still be large enough to be hit; otherwise the tap would miss it and the
    // test would pass without proving that the button refuses.
    ASSERT_GT(lv.sprite("categoryButtons[2]")->getScale(), 0.5f);  // still shrinking
    lv.h.tap(lv.h.centreOf("categoryButtons[2]"));
    lv.h.advance(choosetest::kSwitchTime);
    EXPECT_EQ(lv.taps(), 1);
    EXPECT_EQ(lv.sprite("hairTiles[1]")->getScale(), 0.0f);
}

TEST_F(DressupTest, AButtonTappedJustBeforeTheButtonPageTurnsLeavesWithItsPage) {
    lv.h.tap("categoryButtons[2]");
    lv.h.tap("buttonDownArrow");  // the hair button is still pulsing
    lv.h.advance(choosetest::kSwitchTime);
    // A pulse that put the hair button back to full size when it finished would leave it showing
    // on the wrong page.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(lv.sprite(indexed("categoryButtons", i))->getScale(), 0.0f) << i;
    EXPECT_EQ(lv.sprite("categoryButtons[4]")->getScale(), 1.0f);
}

TEST_F(DressupTest, AButtonArrowStillPulsingIgnoresTaps) {
    lv.h.tap("buttonDownArrow");
    lv.h.tap("buttonUpArrow");
    lv.h.tap("buttonDownArrow");  // bright again, but its pulse lasts 0.4 s
    lv.h.advance(choosetest::kPulseTime);
    // The first tap turns to the belt's page and the second turns back. Had the third counted,
    // there would be three taps and the belt button would be at full size.
    EXPECT_EQ(lv.taps(), 2);
    EXPECT_EQ(lv.sprite("categoryButtons[4]")->getScale(), 0.0f);
    EXPECT_EQ(lv.sprite("categoryButtons[1]")->getScale(), 1.0f);
    EXPECT_EQ(lv.sprite("buttonDownArrow")->getOpacity(), 255);
}

TEST_F(DressupTest, TheButtonArrowsDoNotTurnTheTilePage) {
    lv.tapAndSettle("buttonDownArrow");
    for (int k = 1; k <= 10; ++k) {
        // Tiles 1 to 5 make up the first page and 6 to 10 wait at scale zero, so this pattern
        // shows that the tile panel has stayed on its first page.
        EXPECT_EQ(lv.sprite(indexed("dressTiles", k))->getScale(), k <= 5 ? 1.0f : 0.0f) << k;
    }
    EXPECT_EQ(lv.sprite("pageDownArrow")->getOpacity(), 255);
}

}  // namespace
