// Level 2, the kitchen: an item let go short of its target, or whose touch
// the system takes away (the window loses focus mid-drag), flies back in
// 0.5 s with touch off, what stood in for it shows again, and the hint
// returns. One row for each drag mode, the sandwich's three kinds of item,
// and two rows that let go instead of cancelling. Played through the
// headless backend.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "built_levels.h"
#include "engine/headless.h"

using namespace leveltest;

namespace {

constexpr float kPosTol = 0.01f;
constexpr double kFlyBack = 0.5;
constexpr float kT = level2::kT;
constexpr float kNudge = 15;  // the Down hint's first 0.3 s

enum class Home {
    FirstTouch,  // where the finger first came down
    PickedFrom,  // where `homeOf` stood at the pick
    Fixed,       // the table's place
};
enum class End { Cancelled, LetGo };

struct CancelCase {
    const char* name;
    int mode;
    int dish;
    const char* step;     // the dish's move that offers the item
    const char* touch;    // where the finger comes down
    const char* carried;  // what follows the finger and flies back
    const char* icon;     // what hides at the pick and shows again at 0.5 s; "" none
    Home home;
    const char* homeOf = "";
    Vec2 fixedHome = {};
    bool hidesAtHome = true;
    bool sweep = false;  // the hint that returns glides (type 3) rather than nudging down (type 2)
    bool ring = true;    // the ring shows while the item is carried
    End end = End::Cancelled;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

using level2::kFruit;
using level2::kJuice;
using level2::kSandwich;
using level2::kSoup;

// clang-format off
const CancelCase kCases[] = {
    // name         mode dish       step          touch                carried            icon                home              homeOf         fixed home          hides  sweep  ring   end
    {"Melon",       1,   kJuice,    "melon 1",    "trayMelon[3]",      "dragMelon",       "trayMelon[3]",     Home::FirstTouch, "",            {},                 true,  true,  false},
    {"MelonLetGo",  1,   kJuice,    "melon 1",    "trayMelon[5]",      "dragMelon",       "trayMelon[5]",     Home::FirstTouch, "",            {},                 true,  true,  false, End::LetGo},
    {"Jar",         2,   kJuice,    "jar",        "mixerJar",          "dragJar",         "mixerJar",         Home::FirstTouch},
    {"Straw",       3,   kJuice,    "straw",      "strawSprite",       "dragStraw",       "strawSprite",      Home::PickedFrom, "strawSprite"},
    {"Glass",       4,   kJuice,    "glass",      "glassSprite",       "glassSprite",     "",                 Home::PickedFrom, "glassSprite", {},                 false},
    {"Bread",       5,   kSandwich, "bread",      "sandwichItems[2]",  "sandwichItems[2]", "",                Home::Fixed,      "",            {168, 296 - kT},    false},
    {"Tomato",      5,   kSandwich, "tomato",     "sandwichItems[3]",  "dragTopping[0]",  "toppingOnTray[0]", Home::Fixed,      "",            {147, 283 - kT}},
    {"Sandwich",    5,   kSandwich, "sandwich",   "sandwichItems[1]",  "sandwichBite",    "sandwichLayers[0]", Home::Fixed,     "",            {476, 237 - kT}},
    {"FruitPiece",  6,   kFruit,    "piece 5",    "dishFruit[2][5]",   "dragFruit[2]",    "dishFruit[2][5]",  Home::PickedFrom, "fruitDish"},
    {"FruitLetGo",  6,   kFruit,    "piece 3",    "dishFruit[2][3]",   "dragFruit[2]",    "dishFruit[2][3]",  Home::PickedFrom, "fruitDish",   {},                 true,  false, true,  End::LetGo},
    {"SoupProp",    7,   kSoup,     "water",      "kitchenItems[2]",   "kitchenItems[2]", "",                 Home::PickedFrom, "kitchenItems[2]", {},             false},
    {"Pan",         8,   kSoup,     "pan",        "panSprite",         "panSprite",       "",                 Home::PickedFrom, "panSprite",   {},                 false},
    {"Spoon",       9,   kSoup,     "spoonful 1", "feedSpoon",         "feedSpoon",       "",                 Home::PickedFrom, "feedSpoon",   {},                 false},
};
// clang-format on

class Level2CancelTest : public leveltest::LevelTest, public ::testing::WithParamInterface<CancelCase> {
protected:
    Level2CancelTest() : LevelTest(level2::kInfo) {}

    Vec2 pos(const std::string& name) const { return node(name).getPosition(); }
    bool near(Vec2 a, Vec2 b) const {
        return std::fabs(a.x - b.x) < kPosTol && std::fabs(a.y - b.y) < kPosTol;
    }
    // The menu button answers only while the level's touch is on.
    bool touchAnswers() {
        tapNode("menuButton");
        const bool opened = has("Exitpopup");
        if (opened) tapNode("noButton");
        return opened;
    }
};

TEST_P(Level2CancelTest, TheItemFliesBackWithTouchOffThenItsStandInShowsAndTheHintReturns) {
    const CancelCase& c = GetParam();
    ASSERT_TRUE(level2::playUntil(*this, level2::dishPlay(c.dish), c.step));
    const bool hasIcon = *c.icon != '\0';

    const Vec2 down = h.centreOf(c.touch);
    const Vec2 home = c.home == Home::FirstTouch ? layer().convertToNodeSpace(down)
                      : c.home == Home::Fixed    ? c.fixedHome
                                                 : pos(c.homeOf);
    h.touchDown(down);
    h.step();
    const Vec2 away{600, 150};  // below the mother, off every drop zone
    h.touchMove(onScreen(away));
    h.step();
    EXPECT_TRUE(near(pos(c.carried), away)) << "the item follows the finger";
    EXPECT_TRUE(node(c.carried).isVisible());
    EXPECT_EQ(node("targetRing").isVisible(), c.ring);
    EXPECT_FALSE(node("handSprite").isVisible());
    if (hasIcon) {
        EXPECT_FALSE(node(c.icon).isVisible());
    }

    if (c.end == End::Cancelled) {
        h.touchCancel(onScreen(away));
    } else {
        h.touchUp(onScreen(away));
    }
    h.step();
    const double ended = h.now();
    EXPECT_FALSE(node("targetRing").isVisible());
    EXPECT_FALSE(node("handSprite").isVisible());
    EXPECT_FALSE(touchAnswers()) << "touch is off while the item flies back";

    stepUntil(ended + kFlyBack - kFrame);
    EXPECT_FALSE(near(pos(c.carried), home)) << "still on its way";
    if (hasIcon) {
        EXPECT_FALSE(node(c.icon).isVisible());
    }
    EXPECT_FALSE(node("handSprite").isVisible());

    h.step();
    EXPECT_TRUE(near(pos(c.carried), home)) << pos(c.carried).x << "," << pos(c.carried).y;
    EXPECT_EQ(node(c.carried).isVisible(), !c.hidesAtHome);
    if (hasIcon) {
        EXPECT_TRUE(node(c.icon).isVisible());
    }
    Node& hand = node("handSprite");
    ASSERT_TRUE(hand.isVisible());
    const Vec2 hintAt = hand.getPosition();
    h.advance(0.3);
    if (c.sweep) {
        EXPECT_GT(hand.getPositionX(), hintAt.x) << "the hand glides towards the jar";
    } else {
        EXPECT_TRUE(near(hand.getPosition(), hintAt - Vec2{0, kNudge})) << "the hand nudges down";
    }
    EXPECT_TRUE(touchAnswers()) << "touch is on again";

    // And the step is offered as before.
    const level2::Play play = level2::dishPlay(c.dish);
    const auto step =
        std::find_if(play.begin(), play.end(), [&](const level2::Move& m) { return m.what == c.step; });
    ASSERT_NE(step, play.end());
    EXPECT_TRUE(step->ready(*this));
    EXPECT_TRUE(step->act(*this)) << "the drop is taken after the return";
}

INSTANTIATE_TEST_SUITE_P(Modes, Level2CancelTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CancelCase>& p) { return p.param.name; });

}  // namespace
