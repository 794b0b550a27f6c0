// Level 2, the kitchen, played through the headless backend: the opening,
// each dish from its tile to its end, the counting of dishes towards the
// overlay, the dish panel's pages, a drag under the exit popup, and the
// layout on both branches of the tall-screen adjustment.
//
// Index: fixture and helpers; the opening; each dish (a table); counting and
// the overlay; the dish panel; the exit popup; the layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommonClass.h"
#include "app/GameState.h"
#include "built_levels.h"
#include "engine/headless.h"

using namespace leveltest;

namespace {

constexpr float kPosTol = 0.01f;
constexpr float kT = level2::kT;

int nodesUnder(const Node& n) {
    int count = 1;
    for (const auto& child : n.getChildren()) count += nodesUnder(*child);
    return count;
}

// Every prop of the four dishes, and the level's hint and ring: none of them
// may be seen while no dish is under way.
std::vector<std::string> dishProps() {
    std::vector<std::string> names = {"mixerTray", "mixerBase", "glassSprite",  "strawSprite", "dragMelon",
                                      "dragJar",   "dragStraw", "sandwichBite", "fruitDish",   "flourBag",
                                      "panSprite", "feedSpoon", "handSprite",   "targetRing"};
    for (int k = 1; k <= 8; ++k) names.push_back(at("sandwichItems", k));
    for (int i = 0; i < 5; ++i) names.push_back(at("dragTopping", i));
    for (int f = 1; f <= 4; ++f) names.push_back(at("fruitThumbs", f));
    for (int f = 1; f <= 4; ++f) names.push_back(at("dragFruit", f));
    for (int k = 1; k <= 12; ++k) names.push_back(at("kitchenItems", k));
    return names;
}

class Level2Test : public leveltest::LevelTest {
protected:
    Level2Test() : LevelTest(level2::kInfo) {}

    bool play(int dish) { return level2::playDish(*this, dish); }
    // Plays `dish` up to its move `move`, which is then ready.
    bool reach(int dish, const std::string& move) {
        return level2::playUntil(*this, level2::dishPlay(dish), move);
    }
    Vec2 pos(const std::string& name) const { return node(name).getPosition(); }
    int tag(const std::string& name) const { return node(name).getTag(); }
    std::string picture(const std::string& name) const { return sprite(name).getTextureFile(); }
    // Effects since `from` (an index into the record), each praise line
    // standing for whichever was drawn.
    std::vector<std::string> heardSince(std::size_t from) const {
        const auto& all = h.audio().effects();
        std::vector<std::string> heard;
        for (std::size_t i = from; i < all.size(); ++i)
            heard.push_back(isPraise(all[i].file) ? "praise" : all[i].file);
        return heard;
    }
    std::size_t effectsSoFar() const { return h.audio().effects().size(); }
    double lastBurst() const {
        double t = -1;
        for (const auto& e : h.audio().effects())
            if (e.file == "particle 1.mp3") t = e.t;
        return t;
    }
    std::vector<Vec2> burstsSince(std::size_t from) const {
        std::vector<Vec2> at;
        const auto bursts = h.findAll("completionParticle");
        for (std::size_t i = from; i < bursts.size(); ++i) at.push_back(bursts[i]->getPosition());
        return at;
    }
    void expectNoDishPropInSight(const std::string& when) {
        for (const std::string& name : dishProps()) EXPECT_FALSE(inSight(name)) << name << " " << when;
    }
    bool overlayShown() const { return has("LevelDone"); }
};

// ============================================================================
// The opening
// ============================================================================

TEST_F(Level2Test, OpensWithThePanelSlidingInItsFirstTilePulsingAndEveryDishPropOutOfSight) {
    EXPECT_GT(node("dishPanel").getNumberOfRunningActions(), 0u);
    const double settled = stepUntil([&] { return level2::idle(*this, "dishPanel"); }, 2.0);
    EXPECT_NEAR(settled, kFrame + 0.5, kTimeTol);
    EXPECT_EQ(pos("dishPanel"), level2::kPanelShown);

    for (const char* shown : {"momBody", "dishPanel", "dishTiles[1]", "dishTiles[2]", "dishTiles[3]",
                              "menuButton", "moreAppsButton", "pageDownArrow", "pageUpArrow"})
        EXPECT_TRUE(inSight(shown)) << shown;
    expectNoDishPropInSight("as the level opens");

    // Page two folded away; the arrow up, to the page on show, dim.
    EXPECT_EQ(node("dishTiles[4]").getScaleX(), 0.0f);
    EXPECT_EQ(tag("dishTiles[4]"), level2::kTagActive);
    EXPECT_FALSE(inSight("dishTiles[4]"));
    EXPECT_EQ(node("pageUpArrow").getOpacity(), 150);
    EXPECT_EQ(node("pageDownArrow").getOpacity(), 255);

    // The first tile pulses on, between 0.9 and 1.
    float smallest = 1;
    for (int i = 0; i < 40; ++i, h.step()) smallest = std::min(smallest, node("dishTiles[1]").getScaleX());
    EXPECT_NEAR(smallest, 0.9f, 0.01f);
    EXPECT_GT(node("dishTiles[1]").getNumberOfRunningActions(), 0u);

    // The mother blinks every 2 s for 0.3 s.
    EXPECT_FALSE(node("momBlink").isVisible());
    const double shut = stepUntil([&] { return node("momBlink").isVisible(); }, 3.0);
    const double open = stepUntil([&] { return !node("momBlink").isVisible(); }, 1.0);
    EXPECT_NEAR(open - shut, 0.3, kTimeTol);
}

TEST_F(Level2Test, EveryPropIsBuiltOnceAndADishStartOnlyMovesWhatIsThere) {
    const int before = nodesUnder(layer());
    for (const std::string& name : dishProps()) EXPECT_EQ(h.findAll(name).size(), 1u) << name;
    ASSERT_TRUE(play(level2::kSandwich));
    ASSERT_TRUE(play(level2::kSandwich));
    // Two plays later: only the two completion bursts each play adds.
    EXPECT_EQ(nodesUnder(layer()), before + 4);
}

// ============================================================================
// Each dish, from its tile to its end
// ============================================================================

struct DishCase {
    int dish;
    std::vector<std::string> sounds;  // from the tile's tap to the dish's end
    std::vector<Vec2> bursts;         // where each completion burst is put (layer space)
    double panelWaits;                // from the last burst to the panel's return
    int newNodes;                     // made by the play besides the bursts
};

void PrintTo(const DishCase& c, std::ostream* os) { *os << level2::dishName(c.dish); }

std::vector<std::string> repeated(std::initializer_list<std::string> part, int times) {
    std::vector<std::string> all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), part);
    return all;
}
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}
// The soup's bursts: ten props over the pan, the pan over the bowl, the mouth.
std::vector<Vec2> soupBursts() {
    std::vector<Vec2> all(10, Vec2{460, 370 - kT});
    all.push_back({183, 361 - kT});
    all.push_back({333, 759 - kT});
    return all;
}

const std::string kTap = "TapButton.mp3";
const std::string kBurst = "particle 1.mp3";
const std::string kPour = "water_poured.mp3";
const Vec2 kMouth{320, 730 - kT};

const DishCase kDishCases[] = {
    {level2::kJuice,
     joined({{kTap, kTap},
             repeated({kTap}, 6),
             {"praise", kBurst},                        // tile, lid, six pieces
             {kTap, kTap, "food_processor.mp3", kTap},  // lid, switch, lid
             {kTap, kPour, "praise", kBurst},
             {kTap, "praise", kBurst},                     // jar, straw
             {kTap, "mom_drink.mp3", "praise", kBurst}}),  // glass
     {{438, 526 - kT}, {217, 411 - kT}, {217, 411 - kT}, kMouth},
     0.0,
     6},  // the six pieces dropped into the jar
    {level2::kSandwich,
     joined({{kTap}, repeated({kTap}, 7), {"praise", kBurst}, {kTap, level2::kEating, "praise", kBurst}}),
     {{460, 280 - kT}, kMouth},
     0.0,
     0},
    {level2::kFruit,
     joined({{kTap}, repeated({level2::kEating}, 5), {"praise", kBurst}}),  // no tap for buttons and pieces
     {kMouth},
     0.5,
     0},
    {level2::kSoup,
     joined({{kTap, kTap, kTap},  // arrow, tile, switch
             {kTap, kPour, "praise", kBurst},
             {kTap, "praise", kBurst},  // water, flour
             {kTap, kPour, "praise", kBurst},
             repeated({kTap, "praise", kBurst}, 7),                               // oil, spatula, plates
             {kTap, kTap, "praise", kBurst},                                      // switch, pan
             {kTap, level2::kEating, kTap, level2::kEating, "praise", kBurst}}),  // two spoonfuls
     soupBursts(), 0.0, 0},
};

class Level2DishTest : public Level2Test, public ::testing::WithParamInterface<DishCase> {};

TEST_P(Level2DishTest, PlaysFromItsTileToItsEndWithItsSoundsBurstsAndThePanelBack) {
    const DishCase& c = GetParam();
    ASSERT_GE(stepUntil([&] { return level2::idle(*this, "dishPanel"); }, 2.0), 0);
    const int nodes = nodesUnder(layer());
    const std::size_t heardFrom = effectsSoFar();

    ASSERT_TRUE(level2::playUntil(*this, level2::dishPlay(c.dish)));
    const double back = stepUntil([&] { return level2::panelBack(*this); }, 10.0);
    ASSERT_GE(back, 0);

    EXPECT_EQ(heardSince(heardFrom), c.sounds);
    const std::vector<Vec2> bursts = burstsSince(0);
    ASSERT_EQ(bursts.size(), c.bursts.size());
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        EXPECT_NEAR(bursts[i].x, c.bursts[i].x, kPosTol) << "burst " << i;
        EXPECT_NEAR(bursts[i].y, c.bursts[i].y, kPosTol) << "burst " << i;
    }
    // The panel starts back with the last burst (the fruit plate's half a
    // second later, once the dish has gone) and takes 0.5 s.
    EXPECT_NEAR(back, lastBurst() + c.panelWaits + 0.5, kTimeTol);

    // One dish is not the level's end; every loop it started has stopped.
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(interstitials.empty());
    for (unsigned id : h.audio().activeEffects())
        for (const auto& e : h.audio().effects())
            if (e.id == id) {
                EXPECT_FALSE(e.loop) << e.file << " still playing";
            }
    EXPECT_EQ(nodesUnder(layer()), nodes + static_cast<int>(c.bursts.size()) + c.newNodes);
    expectNoDishPropInSight("after the dish");
}

INSTANTIATE_TEST_SUITE_P(Dishes, Level2DishTest, ::testing::ValuesIn(kDishCases),
                         [](const ::testing::TestParamInfo<DishCase>& p) {
                             return level2::dishName(p.param.dish);
                         });

// ============================================================================
// Counting and the overlay
// ============================================================================

class Level2OrderTest : public Level2Test, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(Level2OrderTest, TheOverlayComesAfterTheFourthDistinctDishWithTheInterstitialJustBefore) {
    const std::vector<int>& order = GetParam();
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        ASSERT_TRUE(play(order[i])) << level2::dishName(order[i]);
        EXPECT_FALSE(overlayShown()) << "after " << level2::dishName(order[i]);
        EXPECT_TRUE(interstitials.empty());
    }
    ASSERT_TRUE(level2::playUntil(*this, level2::dishPlay(order.back())));
    const double shown = waitFor("LevelDone", 10.0);
    ASSERT_GE(shown, 0);

    // In the frame of the last dish's burst: the interstitial, then the overlay.
    EXPECT_NEAR(shown, lastBurst(), kTimeTol);
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_NEAR(interstitials[0], shown, kTimeTol);
    const auto added = h.recorder().ofKind("add");
    ASSERT_EQ(
        std::count_if(added.begin(), added.end(), [](const auto& e) { return e.get("name") == "LevelDone"; }),
        1);
    Node& done = node("LevelDone");
    EXPECT_EQ(done.getParent(), &layer());
    EXPECT_EQ(done.getLocalZOrder(), 100);
    // The panel is put away at once and stays away.
    EXPECT_EQ(pos("dishPanel"), level2::kPanelAway);
    h.advance(2.0);
    EXPECT_EQ(pos("dishPanel"), level2::kPanelAway);
    EXPECT_EQ(interstitials.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Orders, Level2OrderTest,
                         ::testing::Values(std::vector<int>{1, 2, 3, 4}, std::vector<int>{4, 2, 1, 3}),
                         [](const ::testing::TestParamInfo<std::vector<int>>& p) {
                             std::string name;
                             for (int dish : p.param) name += level2::dishName(dish);
                             return name;
                         });

TEST_F(Level2Test, AReplayedDishCountsNothing) {
    for (int dish : {level2::kJuice, level2::kJuice, level2::kSandwich, level2::kSandwich, level2::kFruit}) {
        ASSERT_TRUE(play(dish)) << level2::dishName(dish);
        EXPECT_FALSE(overlayShown()) << "after " << level2::dishName(dish);
    }
    EXPECT_TRUE(interstitials.empty());
    ASSERT_TRUE(play(level2::kSoup));
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(interstitials.size(), 1u);
}

// ============================================================================
// The dish panel
// ============================================================================

TEST_F(Level2Test, ATileOfTheHiddenPageCannotBeChosen) {
    // Tile 4 lies folded on tile 1's place: a tap there starts the juice.
    ASSERT_GE(stepUntil([&] { return level2::idle(*this, "dishPanel"); }, 2.0), 0);
    EXPECT_EQ(pos("dishTiles[4]"), pos("dishTiles[1]"));
    tapNode("dishTiles[1]");
    h.advance(0.7);
    EXPECT_NE(pos("mixerTray").x, -800.0f);
    EXPECT_EQ(pos(level2::kitchenItem(1)).x, 1500.0f);  // no stove: the soup did not start
    ASSERT_TRUE(level2::playUntil(*this, level2::juicePlay()));
    ASSERT_GE(stepUntil([&] { return level2::panelBack(*this); }, 10.0), 0);

    // Page two on show: tiles 1 to 3 fold to scale 0 and do not answer.
    tapNode("pageDownArrow");
    h.advance(0.5);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(node(level2::tile(i)).getScaleX(), 0.0f) << i;
        EXPECT_EQ(tag(level2::tile(i)), level2::kTagActive) << i;
    }
    EXPECT_EQ(node("dishTiles[4]").getScaleX(), 1.0f);
    const long taps = count(leveltest::kTapSound);
    tapNode("dishTiles[2]");
    h.advance(0.7);
    EXPECT_EQ(count(leveltest::kTapSound), taps);
    EXPECT_EQ(pos("dishPanel"), level2::kPanelShown);
    EXPECT_EQ(pos(level2::sandwichItem(1)).x, 1500.0f);
}

TEST_F(Level2Test, APageArrowThatStillPulsesDoesNotTurnThePage) {
    ASSERT_GE(stepUntil([&] { return level2::idle(*this, "dishPanel"); }, 2.0), 0);
    tapNode("pageDownArrow");  // to page two: the down arrow dims and pulses
    EXPECT_EQ(node("pageDownArrow").getOpacity(), 150);
    EXPECT_EQ(node("pageUpArrow").getOpacity(), 255);
    tapNode("pageUpArrow");  // back to page one at once: the down arrow is lit but still pulses
    EXPECT_EQ(node("pageDownArrow").getOpacity(), 255);
    ASSERT_GT(node("pageDownArrow").getNumberOfRunningActions(), 0u);
    const long taps = count(leveltest::kTapSound);
    tapNode("pageDownArrow");
    EXPECT_EQ(count(leveltest::kTapSound), taps);
    h.advance(0.5);
    EXPECT_EQ(node("dishTiles[2]").getScaleX(), 1.0f);
    EXPECT_EQ(node("dishTiles[4]").getScaleX(), 0.0f);

    tapNode("pageDownArrow");  // at rest now: it answers
    h.advance(0.5);
    EXPECT_EQ(node("dishTiles[2]").getScaleX(), 0.0f);
    EXPECT_EQ(node("dishTiles[4]").getScaleX(), 1.0f);
}

// A second tile tapped while the panel slides away does not start a second
// dish over the first (they would share the step counter and the drop zone).
TEST_F(Level2Test, ASecondTileTappedAsThePanelLeavesStartsNothing) {
    ASSERT_GE(stepUntil([&] { return level2::idle(*this, "dishPanel"); }, 2.0), 0);
    tapNode("dishTiles[1]");
    const long taps = count(leveltest::kTapSound);
    ASSERT_TRUE(inSight("dishTiles[2]"));
    tapNode("dishTiles[2]");
    EXPECT_EQ(count(leveltest::kTapSound), taps);
    h.advance(1.0);
    EXPECT_EQ(pos(level2::sandwichItem(1)).x, 1500.0f);
    ASSERT_TRUE(level2::playUntil(*this, level2::juicePlay()));
    ASSERT_GE(stepUntil([&] { return level2::panelBack(*this); }, 10.0), 0);
    // Once the dish is over the tiles answer again.
    EXPECT_TRUE(play(level2::kSandwich));
}

// ============================================================================
// The exit popup
// ============================================================================

// Under the popup the level's handlers are held off, so a drag under way ends
// as the popup opens, as a cancelled touch would end it, rather than hanging
// where the finger left it until a touch after the popup.
TEST_F(Level2Test, ADragUnderWayWhenTheExitPopupOpensEndsAsACancelledTouchDoes) {
    ASSERT_TRUE(reach(level2::kSandwich, "bread"));
    const std::string bread = level2::sandwichItem(2);
    const Vec2 home = pos(bread);
    const Vec2 from = h.centreOf(bread);
    const Vec2 held = onScreen({300, 120});
    h.touchDown(from);
    h.step();
    h.touchMove(held);
    h.step();
    ASSERT_NEAR(pos(bread).x, 300, kPosTol);
    ASSERT_TRUE(node("targetRing").isVisible());

    h.backKey();
    ASSERT_TRUE(has("Exitpopup"));
    const double opened = h.now();
    EXPECT_FALSE(node("targetRing").isVisible());
    // Under the popup the finger moves and lifts: the level takes none of it.
    h.touchMove(onScreen({500, 300}));
    h.step();
    h.touchUp(onScreen({500, 300}));
    h.step();
    stepUntil(opened + 0.5);
    EXPECT_NEAR(pos(bread).x, home.x, kPosTol);
    EXPECT_NEAR(pos(bread).y, home.y, kPosTol);
    EXPECT_TRUE(node(bread).isVisible()) << "the slice stays on show where it is picked";
    EXPECT_TRUE(node("handSprite").isVisible()) << "the hint is back";

    // The popup's no takes its own tap; the bread is offered as before.
    tapNode("noButton");
    ASSERT_FALSE(has("Exitpopup"));
    ASSERT_TRUE(level2::playUntil(*this, {level2::dragOffered("bread", bread)}));
    EXPECT_EQ(tag(bread), level2::kTagInactive);
    EXPECT_GE(stepUntil([&] { return level2::offered(*this, level2::sandwichItem(3)); }, 3.0),
              0);  // the tomato
}

// ============================================================================
// The layout on both branches of the tall-screen adjustment
// ============================================================================

class Level2LayoutTest : public ::testing::TestWithParam<bool> {
protected:
    gametest::GameStateGuard globals;
    Level2LayoutTest() {
        isIphone5 = GetParam();
        WhichLevel = 2;
        h.runScene(Level2::createScene());
    }
    Harness h;
};

TEST_P(Level2LayoutTest, ThePlacesAreTheTablesWithYLoweredByTallOffset) {
    const float t = GetParam() ? 80.0f : 0.0f;
    struct Place {
        const char* name;
        Vec2 at;
        bool minusT;
    };
    // clang-format off
    const Place places[] = {
        {"momBody",         {337, 572},   true},  {"momLip",          {186, 408},   false},
        {"mixerTray",       {-800, 260},  true},  {"trayMelon[3]",    {127, 66},    false},
        {"mixerBase",       {1500, 162},  true},  {"mixerCap",        {95, 382},    false},
        {"glassSprite",     {-800, 298},  true},  {"strawSprite",     {1500, 255},  true},
        {"sandwichItems[1]", {1500, 237}, true},  {"sandwichItems[3]", {-800, 283}, true},
        {"sandwichLayers[6]", {190, 113}, false}, {"fruitThumbs[2]",  {332, -600},  false},
        {"fruitDish",       {-384, 255},  true},  {"dishFruit[4][3]", {129, 62},    false},
        {"kitchenItems[1]", {1500, 268},  true},  {"kitchenItems[3]", {-800, 413},  true},
        {"panSprite",       {1325, 334},  true},  {"panVeg[17]",      {94, 42},     false},
        {"plateVeg[6][2]",  {120, 36},    false}, {"feedSpoon",       {1288, 270},  true},
        {"targetRing",      {217, 450},   true},  {"dragMelon",       {1471, 613},  false},
        {"dragTopping[2]",  {6200, 215},  false}, {"menuButton",      {60, 1040},   false},
    };
    // clang-format on
    for (const Place& p : places) {
        if (!GetParam() && std::string(p.name) == "menuButton") continue;
        Node* n = h.find(p.name);
        ASSERT_NE(n, nullptr) << p.name;
        EXPECT_NEAR(n->getPositionX(), p.at.x, kPosTol) << p.name;
        EXPECT_NEAR(n->getPositionY(), p.at.y - (p.minusT ? t : 0), kPosTol) << p.name;
    }
    EXPECT_FLOAT_EQ(h.find("Level2")->getScaleY(), GetParam() ? 0.85f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level2LayoutTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Tall" : "Short"; });

}  // namespace
