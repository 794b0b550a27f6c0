// Level 2, the kitchen: the rules of each dish, played through the headless
// backend. The juice's pieces, lid and blender; the sandwich's order and its
// topping copies; the fruit plate's pieces, its shrinking fruit and its
// replay; the soup's burners, props, plates, pan and spoon.
//
// Index: fixture; juice; sandwich; fruit plate; soup.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "built_levels.h"
#include "engine/headless.h"

using namespace leveltest;

namespace {

constexpr float kPosTol = 0.01f;
constexpr float kT = level2::kT;

class Level2DishRules : public leveltest::LevelTest {
protected:
    Level2DishRules() : LevelTest(level2::kInfo) {}

    Vec2 pos(const std::string& name) const { return node(name).getPosition(); }
    int tag(const std::string& name) const { return node(name).getTag(); }
    bool shown(const std::string& name) const { return node(name).isVisible(); }
    std::string picture(const std::string& name) const { return sprite(name).getTextureFile(); }
    bool near(Vec2 a, Vec2 b) const {
        return std::fabs(a.x - b.x) < kPosTol && std::fabs(a.y - b.y) < kPosTol;
    }
    long taps() const { return count(leveltest::kTapSound); }

    bool reach(int dish, const std::string& move) {
        return level2::playUntil(*this, level2::dishPlay(dish), move);
    }
    bool play(int dish) { return level2::playDish(*this, dish); }
    // The named move of the dish's play, played now (it must be ready).
    bool act(int dish, const std::string& move) {
        for (const level2::Move& m : level2::dishPlay(dish))
            if (m.what == move) return stepUntil([&] { return m.ready(*this); }, 15.0) >= 0 && m.act(*this);
        ADD_FAILURE() << "no move " << move;
        return false;
    }
    // Plays the dish's moves from `from` (the dish having reached it) up to `until`.
    bool playOn(int dish, const std::string& from, const std::string& until = "") {
        const level2::Play all = level2::dishPlay(dish);
        auto first =
            std::find_if(all.begin(), all.end(), [&](const level2::Move& m) { return m.what == from; });
        if (first == all.end()) return false;
        return level2::playUntil(*this, level2::Play(first, all.end()), until);
    }
    // Down on `from`, one move to the design point `to`; the finger stays down.
    void pickAndMove(const std::string& from, Vec2 to) {
        h.touchDown(h.centreOf(from));
        h.step();
        h.touchMove(to);
        h.step();
    }
    void lift(Vec2 at) {
        h.touchUp(at);
        h.step();
    }
    bool dropMelon(int k) {
        return level2::dragToTarget(*this, at("trayMelon", k), [this, n = h.findAll("jarMelon").size()] {
            return h.findAll("jarMelon").size() > n;
        });
    }
};

// ============================================================================
// Juice
// ============================================================================

TEST_F(Level2DishRules, JuiceTheCountOfPiecesNotWhichPieceEndsTheMelonStep) {
    ASSERT_TRUE(reach(level2::kJuice, "melon 1"));
    // Each touched at its middle, which lies on no piece before it still on the tray.
    const int order[] = {6, 3, 1, 5, 2, 4};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(dropMelon(order[i])) << "piece " << order[i];
        EXPECT_EQ(tag("mixerTray"), level2::kTagActive);
        EXPECT_EQ(tag("mixerCap"), level2::kTagInactive);
    }
    EXPECT_EQ(particles(leveltest::kCompletionBurst), 0);
    ASSERT_TRUE(dropMelon(order[5]));
    EXPECT_EQ(tag("mixerTray"), level2::kTagInactive);
    EXPECT_EQ(particles(leveltest::kCompletionBurst), 1);
    EXPECT_EQ(tag("mixerCap"), level2::kTagActive);  // SetNextTool(3): the lid goes back on next
    // The tray leaves; the lid answers once it has gone.
    const double gone = stepUntil([&] { return level2::idle(*this, "mixerTray"); }, 2.0);
    EXPECT_NEAR(pos("mixerTray").x, -800, kPosTol);
    EXPECT_GT(gone, 0);
}

// A piece in the jar stays out of play: its slot on the tray is empty, and a
// piece pulled from it would leave one on show after all six were in.
TEST_F(Level2DishRules, JuiceAPieceInTheJarCannotBeTakenAgainFromItsEmptySlot) {
    ASSERT_TRUE(reach(level2::kJuice, "melon 1"));
    const Vec2 slot = h.centreOf("trayMelon[1]");
    ASSERT_TRUE(dropMelon(1));
    EXPECT_FALSE(shown("trayMelon[1]"));
    const long before = taps();
    pickAndMove("trayMelon[1]", slot + Vec2{0, 100});
    EXPECT_EQ(taps(), before);
    EXPECT_FALSE(near(pos("dragMelon"), layer().convertToNodeSpace(slot + Vec2{0, 100})));
    lift(slot);
    h.advance(1.0);
    EXPECT_FALSE(shown("trayMelon[1]"));
}

TEST_F(Level2DishRules, JuiceTheLidCountsItsStateInItsOpacityAndAfterTheThirdTapStaysPut) {
    struct LidStep {
        const char* move;
        std::uint8_t opacity;
        Vec2 rests;  // in the mixer's space
    };
    const LidStep steps[] = {
        {"open lid", 254, {298, 59}},
        {"close lid", 253, {95, 382}},
        {"lid after blending", 252, {298, 59}},
    };
    ASSERT_TRUE(reach(level2::kJuice, "open lid"));
    EXPECT_EQ(node("mixerCap").getOpacity(), 255);
    for (const LidStep& s : steps) {
        SCOPED_TRACE(s.move);
        if (std::string(s.move) == "close lid") {
            ASSERT_TRUE(playOn(level2::kJuice, "melon 1", "close lid"));
        }
        if (std::string(s.move) == "lid after blending") {
            ASSERT_TRUE(act(level2::kJuice, "switch"));
        }
        ASSERT_TRUE(act(level2::kJuice, s.move));
        EXPECT_EQ(node("mixerCap").getOpacity(), s.opacity);
        EXPECT_EQ(tag("mixerCap"), level2::kTagInactive);
        h.advance(0.6);
        EXPECT_TRUE(near(pos("mixerCap"), s.rests));
    }
    ASSERT_GE(stepUntil([&] { return level2::offered(*this, "mixerJar"); }, 3.0), 0);
    const long before = taps();
    tapNode("mixerCap");
    h.advance(0.6);
    EXPECT_EQ(taps(), before);
    EXPECT_EQ(node("mixerCap").getOpacity(), 252);
    EXPECT_TRUE(near(pos("mixerCap"), {298, 59}));
}

TEST_F(Level2DishRules, JuiceTheBlenderShakesForFiveSecondsThenTheLidIsOffered) {
    ASSERT_TRUE(reach(level2::kJuice, "switch"));
    const double tapped = tapNode("mixerSwitch");
    const auto& played = h.audio().effects();
    ASSERT_EQ(played.back().file, "food_processor.mp3");
    EXPECT_TRUE(played.back().loop);
    float lowest = 1;
    const double stopped = stepUntil(
        [&] {
            lowest = std::min(lowest, node("mixerBase").getScaleY());
            return !h.recorder().ofKind("effects_stopped").empty();
        },
        6.0);
    EXPECT_NEAR(stopped, tapped + 5.0, kTimeTol);
    EXPECT_NEAR(lowest, 0.9f, 0.01f);
    EXPECT_EQ(node("mixerBase").getScaleY(), 1.0f);
    EXPECT_EQ(tag("mixerCap"), level2::kTagActive);
}

TEST_F(Level2DishRules, JuiceTheBlenderSwitchTappedAgainDuringTheBlendStartsNoSecondLoopOrStop) {
    ASSERT_TRUE(reach(level2::kJuice, "switch"));
    auto blenderLoops = [&] {
        int n = 0;
        for (const auto& e : h.audio().effects()) n += e.file == "food_processor.mp3" && e.loop;
        return n;
    };
    const double tapped = tapNode("mixerSwitch");
    ASSERT_EQ(blenderLoops(), 1);
    h.advance(1.0);
    tapNode("mixerSwitch");  // the blender still shaking
    h.advance(2.0);
    tapNode("mixerSwitch");
    stepUntil(tapped + 6.0);
    EXPECT_EQ(blenderLoops(), 1);
    std::vector<double> stops;
    for (const auto& e : h.recorder().ofKind("effects_stopped"))
        if (e.t >= tapped) stops.push_back(e.t);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_NEAR(stops[0], tapped + 5.0, kTimeTol);
}

// The clear jar shows what is in it: each piece joins the others once it has
// dropped in, the blender turns them to juice, and the jar comes back from
// the pour empty, as it is when the dish is played again.
TEST_F(Level2DishRules, JuiceTheJarShowsThePiecesSoFarThenJuiceThenNothingAfterThePour) {
    ASSERT_TRUE(reach(level2::kJuice, "melon 1"));
    EXPECT_EQ(picture("jarContents"), "L2_jar_melon0.png");
    for (int k = 1; k <= 6; ++k) {
        ASSERT_TRUE(dropMelon(k)) << "piece " << k;
        const std::string now = "L2_jar_melon" + std::to_string(k) + ".png";
        EXPECT_GT(stepUntil([&] { return picture("jarContents") == now; }, 1.0), 0) << now;
    }
    ASSERT_TRUE(playOn(level2::kJuice, "close lid", "jar"));
    EXPECT_EQ(picture("jarContents"), "L2_jar_juice.png");
    EXPECT_EQ(picture("dragJarContents"), "L2_jar_juice.png");
    ASSERT_TRUE(act(level2::kJuice, "jar"));
    EXPECT_GT(stepUntil([&] { return picture("dragJarContents") == "L2_jar_melon0.png"; }, 3.0), 0);
    EXPECT_GT(stepUntil([&] { return shown("mixerJar"); }, 3.0), 0);
    EXPECT_EQ(picture("jarContents"), "L2_jar_melon0.png");
    ASSERT_TRUE(playOn(level2::kJuice, "straw"));
    ASSERT_GT(stepUntil([&] { return level2::dishOver(*this); }, 10.0), 0);
    ASSERT_TRUE(reach(level2::kJuice, "melon 1"));
    EXPECT_EQ(picture("jarContents"), "L2_jar_melon0.png");
}

TEST_F(Level2DishRules, JuiceTheMotherDrinksForThreeSecondsAndAReplayStartsWithTheGlassEmptied) {
    ASSERT_TRUE(reach(level2::kJuice, "glass"));
    double drank = -1;
    ASSERT_TRUE(level2::dragToTarget(*this, "glassSprite", [&] {
        if (tag("glassSprite") == level2::kTagInactive && drank < 0) drank = h.now();
        return drank >= 0;
    }));
    EXPECT_EQ(picture("momLip"), "mom_lip3.png");
    stepUntil(drank + 3.0 - kFrame);
    EXPECT_EQ(picture("momLip"), "mom_lip3.png");
    h.advance(2 * kFrame);
    EXPECT_EQ(picture("momLip"), "mom_lip1.png");
    ASSERT_GE(stepUntil([&] { return level2::panelBack(*this); }, 10.0), 0);
    EXPECT_NEAR(node("juiceFill").getScaleX(), 0.8f, 1e-4);
    EXPECT_EQ(node("juiceFill").getScaleY(), 0.0f);

    // Played again, the glass is still as the mother left it until the pour.
    ASSERT_TRUE(reach(level2::kJuice, "jar"));
    EXPECT_NEAR(node("juiceFill").getScaleX(), 0.8f, 1e-4);
    EXPECT_FALSE(shown("strawInGlass"));
    ASSERT_TRUE(act(level2::kJuice, "jar"));
    h.advance(1.5);
    EXPECT_FLOAT_EQ(node("juiceFill").getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(node("juiceFill").getScaleY(), 1.0f);
}

// A dish's last step brings its item to the mother's mouth: the ring stands
// where the marker takes the drop, or, for the sandwich and the fruit, a
// little to its right.
struct MouthCase {
    int dish;
    const char* move;  // the step that offers the item for the mouth
    const char* item;  // picked to show the ring
    Vec2 ring;
};
// clang-format off
const MouthCase kMouthSteps[] = {
    // dish              move        item                ring
    {level2::kJuice,     "glass",    "glassSprite",      {320, 730 - kT}},
    {level2::kSandwich,  "sandwich", "sandwichItems[1]", {330, 730 - kT}},
    {level2::kFruit,     "piece 5",  "dishFruit[2][5]",  {330, 730 - kT}},
};
// clang-format on

TEST_F(Level2DishRules, EachDishsRingAtTheMouthShowsWhereItsTableSaysWhileTheItemIsCarried) {
    for (const MouthCase& c : kMouthSteps) {
        SCOPED_TRACE(level2::dishName(c.dish));
        ASSERT_TRUE(reach(c.dish, c.move));
        EXPECT_TRUE(near(pos("targetMarker"), {320, 730 - kT}));
        const Vec2 away = onScreen({600, 150});
        pickAndMove(c.item, away);
        EXPECT_TRUE(shown("targetRing"));
        EXPECT_TRUE(near(pos("targetRing"), c.ring)) << pos("targetRing").x << "," << pos("targetRing").y;
        lift(away);
        ASSERT_TRUE(playOn(c.dish, c.move)) << "the dish plays on";
        ASSERT_GE(stepUntil([&] { return level2::dishOver(*this); }, 10.0), 0);
    }
}

// Touch comes back on as a piece dropped in the jar shrinks away, which may
// be before a piece let go meanwhile is home. The piece picked then is drawn
// under the finger for the whole drag, with no hand over it.
TEST_F(Level2DishRules, JuiceAPiecePickedWhileAnotherStillFliesBackIsDrawnUnderTheFinger) {
    ASSERT_TRUE(reach(level2::kJuice, "melon 1"));
    ASSERT_TRUE(dropMelon(1));
    const Vec2 away = onScreen({600, 150});
    pickAndMove("trayMelon[2]", away);
    ASSERT_TRUE(shown("dragMelon"));
    h.advance(0.35);
    lift(away);  // touch off; the copy flies back for 0.5 s
    const auto inJarIdle = [&] {
        for (Node* n : h.findAll("jarMelon"))
            if (n->getNumberOfRunningActions() > 0) return false;
        return true;
    };
    ASSERT_GE(stepUntil(inJarIdle, 1.0), 0);  // touch is on again
    ASSERT_GT(node("dragMelon").getNumberOfRunningActions(), 0u) << "the copy is still on its way home";

    Vec2 finger = h.centreOf("trayMelon[3]");
    h.touchDown(finger);
    h.step();
    for (int k = 0; k < 40; ++k) {
        finger = finger + Vec2{2, 1};
        h.touchMove(finger);
        h.step();
        ASSERT_TRUE(shown("dragMelon")) << "frame " << k;
        ASSERT_TRUE(near(pos("dragMelon"), layer().convertToNodeSpace(finger))) << "frame " << k;
        EXPECT_FALSE(shown("handSprite")) << "frame " << k;
    }
    EXPECT_TRUE(shown("trayMelon[2]")) << "the piece let go is back on the tray";
    const std::size_t inJar = h.findAll("jarMelon").size();
    h.touchMove(h.centreOf("targetMarker"));
    h.step();
    EXPECT_EQ(h.findAll("jarMelon").size(), inJar + 1);
    lift(h.centreOf("targetMarker"));
}

TEST_F(Level2DishRules, JuiceTheJarAnswersOnlyOnceTheGlassHasArrived) {
    ASSERT_TRUE(reach(level2::kJuice, "lid after blending"));
    ASSERT_TRUE(act(level2::kJuice, "lid after blending"));
    ASSERT_GE(stepUntil([&] { return !level2::idle(*this, "glassSprite"); }, 2.0), 0);
    h.advance(0.25);
    ASSERT_LT(pos("glassSprite").x, 100) << "the glass is still sliding in from the left";
    EXPECT_NE(tag("mixerJar"), level2::kTagActive);
    const long before = taps();
    const Vec2 jar = h.centreOf("mixerJar");
    pickAndMove("mixerJar", jar + Vec2{-30, 0});
    EXPECT_EQ(taps(), before);
    EXPECT_TRUE(shown("mixerJar"));
    EXPECT_FALSE(near(pos("dragJar"), layer().convertToNodeSpace(jar + Vec2{-30, 0})));
    lift(jar + Vec2{-30, 0});

    ASSERT_GE(stepUntil([&] { return level2::offered(*this, "mixerJar"); }, 1.0), 0);
    EXPECT_TRUE(near(pos("glassSprite"), {215, 298 - kT}));
    EXPECT_TRUE(act(level2::kJuice, "jar"));
}

// ============================================================================
// Sandwich
// ============================================================================

TEST_F(Level2DishRules, SandwichTheLayersComeInOrderOnlyTheCurrentItemOfferedEachGrowingOnTheBoard) {
    const level2::Play play = level2::sandwichPlay();
    ASSERT_TRUE(level2::playUntil(*this, {play[0]}));  // the tile
    for (int k = 2; k <= 8; ++k) {
        SCOPED_TRACE("item " + std::to_string(k));
        const level2::Move& move = play[static_cast<std::size_t>(k - 1)];
        ASSERT_GE(stepUntil([&] { return move.ready(*this); }, 5.0), 0);
        for (int other = 1; other <= 8; ++other)
            EXPECT_EQ(tag(level2::sandwichItem(other)),
                      other == k ? level2::kTagActive : level2::kTagInactive)
                << other;
        ASSERT_TRUE(move.act(*this));
        // Bread and the top slice are the layers 0 and 6; topping k the layer k - 2.
        const std::string layerName = at("sandwichLayers", k == 8 ? 6 : k - 2);
        h.advance(0.4);
        EXPECT_FLOAT_EQ(node(layerName).getScaleX(), 1.0f);
        if (k < 8) {
            EXPECT_EQ(node(at("sandwichLayers", k - 1)).getScaleX(), 0.0f);
        }
    }
    // Every layer on the board; the sandwich itself offered next.
    for (int i = 0; i <= 6; ++i) EXPECT_FLOAT_EQ(node(at("sandwichLayers", i)).getScaleX(), 1.0f) << i;
    EXPECT_GE(stepUntil([&] { return play.back().ready(*this); }, 3.0), 0);
}

TEST_F(Level2DishRules, SandwichAnItemStillSlidingInCannotBePicked) {
    ASSERT_TRUE(reach(level2::kSandwich, "bread"));
    ASSERT_TRUE(act(level2::kSandwich, "bread"));
    const std::string tray = level2::sandwichItem(3);
    ASSERT_GE(stepUntil([&] { return tag(tray) == level2::kTagActive && inSight(tray); }, 2.0), 0);
    ASSERT_GT(node(tray).getNumberOfRunningActions(), 0u);
    const long before = taps();
    pickAndMove(tray, h.centreOf("targetMarker"));
    lift(h.centreOf("targetMarker"));
    EXPECT_EQ(taps(), before);
    EXPECT_EQ(tag(tray), level2::kTagActive);
    EXPECT_FALSE(shown("dragTopping[0]") && inSight("dragTopping[0]"));
}

TEST_F(Level2DishRules, SandwichUsedToppingCopiesStayHiddenWhereDroppedAndTheNextStartResetsThem) {
    ASSERT_TRUE(play(level2::kSandwich));
    const Vec2 marker = pos("targetMarker");
    for (int i = 0; i < 5; ++i) {
        const std::string copy = at("dragTopping", i);
        EXPECT_EQ(tag(copy), level2::kTagActive) << copy;
        EXPECT_FALSE(shown(copy)) << copy;
        // Dropped on the board, where the drop zone was.
        EXPECT_LT(std::fabs(pos(copy).x - 460), 120.0f) << copy;
        EXPECT_LT(std::fabs(pos(copy).y - (280 - kT)), 60.0f) << copy;
        EXPECT_NE(pos(copy), marker);
    }
    ASSERT_TRUE(reach(level2::kSandwich, "bread"));
    for (int i = 0; i < 5; ++i) {
        const std::string copy = at("dragTopping", i);
        EXPECT_EQ(tag(copy), level2::kTagInactive) << copy;
        EXPECT_EQ(pos(copy), Vec2(6200, 215)) << copy;
    }
    EXPECT_TRUE(playOn(level2::kSandwich, "bread"));
    EXPECT_GE(stepUntil([&] { return level2::panelBack(*this); }, 10.0), 0);
}

// ============================================================================
// Fruit plate
// ============================================================================

TEST_F(Level2DishRules, FruitWhereTwoPiecesOverlapTheHigherNumberIsTaken) {
    ASSERT_TRUE(reach(level2::kFruit, "fruit"));
    tapNode("fruitThumbs[1]");
    ASSERT_GE(stepUntil([&] { return level2::idle(*this, "fruitDish"); }, 2.0), 0);
    // Pieces 1 (100, 76) and 5 (109, 46) of the first fruit overlap around (105, 60).
    const Vec2 both = node("fruitDish").convertToWorldSpace({105, 60});
    ASSERT_TRUE(node("dishFruit[1][1]").getBoundingBox().containsPoint({105, 60}));
    ASSERT_TRUE(node("dishFruit[1][5]").getBoundingBox().containsPoint({105, 60}));
    h.touchDown(both);
    h.step();
    EXPECT_FALSE(shown("dishFruit[1][5]"));
    EXPECT_TRUE(shown("dishFruit[1][1]"));
    EXPECT_TRUE(shown("dragFruit[1]"));
    h.touchCancel(both);
    h.step();
}

TEST_F(Level2DishRules, FruitFourShrinksAwayAtTheMouthAndIsRestoredForTheNextBite) {
    struct Bite {
        int fruit;
        Vec2 atMouth;
    };
    for (const Bite& b : {Bite{2, {329, 750 - kT}}, Bite{4, {329, 760 - kT}}}) {
        SCOPED_TRACE("fruit " + std::to_string(b.fruit));
        const level2::Play play = level2::fruitPlay(b.fruit);
        ASSERT_TRUE(level2::playUntil(*this, play, "piece 5"));
        const std::string copy = at("dragFruit", b.fruit);
        ASSERT_TRUE(
            level2::dragToTarget(*this, level2::piece(b.fruit, 5), level2::moreOf(*this, level2::kEating)));
        EXPECT_TRUE(near(pos(copy), b.atMouth));
        if (b.fruit == 4) {
            h.advance(0.25);
            EXPECT_GT(node(copy).getScaleX(), 0.0f);
            EXPECT_LT(node(copy).getScaleX(), 1.0f);
            h.advance(0.3);
            EXPECT_FALSE(shown(copy));
            EXPECT_EQ(picture(copy), "L2_fruit4_1.png");
        } else {
            h.advance(0.7);
            EXPECT_EQ(picture(copy), "L2_fruit2_4.png");  // the last bite
            h.advance(0.15);
            EXPECT_FALSE(shown(copy));
        }
        // Ready for the next piece: the first frame, at full size.
        ASSERT_GE(stepUntil([&] { return play[3].ready(*this); }, 2.0), 0);
        EXPECT_EQ(picture(copy), "L2_fruit" + std::to_string(b.fruit) + "_1.png");
        EXPECT_FLOAT_EQ(node(copy).getScaleX(), 1.0f);
        ASSERT_TRUE(level2::playUntil(*this, level2::Play(play.begin() + 3, play.end())));
        ASSERT_GE(stepUntil([&] { return level2::panelBack(*this); }, 10.0), 0);
    }
}

TEST_F(Level2DishRules, FruitOnAReplayNothingCanBePickedUntilAButtonIsTapped) {
    ASSERT_TRUE(play(level2::kFruit));  // fruit 2
    ASSERT_TRUE(reach(level2::kFruit, "fruit"));
    for (int f = 1; f <= 4; ++f)
        for (int j = 1; j <= 5; ++j) EXPECT_FALSE(shown(level2::piece(f, j))) << f << "," << j;
    EXPECT_FALSE(inSight("fruitDish"));
    EXPECT_FALSE(shown("handSprite"));  // no hint until the dish comes

    tapNode("fruitThumbs[3]");
    h.advance(0.6);
    for (int j = 1; j <= 5; ++j) {
        EXPECT_TRUE(shown(level2::piece(3, j))) << j;
        EXPECT_FALSE(shown(level2::piece(2, j))) << j;
    }
    ASSERT_TRUE(level2::dragToTarget(*this, level2::piece(3, 5), level2::moreOf(*this, level2::kEating)));
    EXPECT_FALSE(shown(level2::piece(3, 5)));
}

// ============================================================================
// Soup
// ============================================================================

TEST_F(Level2DishRules, SoupTheSwitchLightsTheBurnersBeforeTheWaterAndPutsThemOutBeforeThePan) {
    ASSERT_TRUE(reach(level2::kSoup, "light"));
    EXPECT_EQ(picture("burnerKnobs[0]"), "L2_gas1.png");
    EXPECT_EQ(picture("burnerKnobs[1]"), "L2_gas2.png");
    EXPECT_NEAR(pos("panSprite").x, 525, kPosTol);  // the pan comes to the stove for a first lighting
    ASSERT_TRUE(act(level2::kSoup, "light"));
    EXPECT_EQ(picture("burnerKnobs[0]"), "L2_gas1_1.png");
    EXPECT_EQ(picture("burnerKnobs[1]"), "L2_gas2_1.png");
    EXPECT_EQ(tag("burnerKnobs[0]"), level2::kTagInactive);
    ASSERT_TRUE(playOn(level2::kSoup, "water", "put out"));
    EXPECT_EQ(picture("burnerKnobs[0]"), "L2_gas1_1.png");
    ASSERT_TRUE(act(level2::kSoup, "put out"));
    EXPECT_EQ(picture("burnerKnobs[0]"), "L2_gas1.png");
    EXPECT_EQ(picture("burnerKnobs[1]"), "L2_gas2.png");
    EXPECT_GE(stepUntil([&] { return level2::offered(*this, "panSprite"); }, 2.0), 0);
}

TEST_F(Level2DishRules, SoupTheTenPropsComeOneAtATimeAndEachPlateTipsItsVegetablesIntoThePan) {
    ASSERT_TRUE(reach(level2::kSoup, "light"));
    ASSERT_TRUE(act(level2::kSoup, "light"));
    const level2::Play play = level2::soupPlay();
    int vegInPan = 0;
    for (int k = 2; k <= 11; ++k) {
        SCOPED_TRACE(level2::kitchenItem(k));
        const level2::Move& move = play[static_cast<std::size_t>(k)];  // tile, light, then props 2 to 11
        ASSERT_GE(stepUntil([&] { return move.ready(*this); }, 10.0), 0);
        for (int other = 2; other <= 11; ++other) {
            EXPECT_EQ(tag(level2::kitchenItem(other)) == level2::kTagActive, other == k) << other;
            if (other < k) {
                EXPECT_FALSE(inSight(level2::kitchenItem(other))) << other << " has left";
            }
        }
        ASSERT_TRUE(move.act(*this));
        if (k < 6) continue;
        const int plate = k - 5;
        const int pieces = plate == 6 ? 2 : 3;
        h.advance(0.6);
        for (int j = 1; j <= pieces; ++j) EXPECT_FALSE(shown(at(at("plateVeg", plate), j))) << j;
        vegInPan += pieces;
        for (int n = 1; n <= 17; ++n) EXPECT_EQ(shown(at("panVeg", n)), n <= vegInPan) << n;
    }
    EXPECT_EQ(vegInPan, 17);
    EXPECT_EQ(node("panSoup").getOpacity(), 255);  // the spatula made the soup
    EXPECT_EQ(node("panWater").getOpacity(), 0);
}

TEST_F(Level2DishRules, SoupThePanPouredOverTheBowlFillsItAndComesBackEmpty) {
    ASSERT_TRUE(reach(level2::kSoup, "pan"));
    const Vec2 panHome = pos("panSprite");
    EXPECT_FALSE(shown("bowlSoup"));
    ASSERT_TRUE(act(level2::kSoup, "pan"));
    const double poured = h.now() - kFrame;  // the hit, a frame before the finger lifts
    EXPECT_FALSE(shown("panSprite"));
    EXPECT_TRUE(shown("soupPour"));
    stepUntil(poured + 1.3);
    EXPECT_EQ(picture("soupPour"), "L2_soup_pan13.png");
    EXPECT_FALSE(shown("soupPour"));
    EXPECT_TRUE(shown("bowlSoup"));
    EXPECT_TRUE(shown("panSprite"));
    EXPECT_EQ(node("panSoup").getOpacity(), 0);
    for (int n = 1; n <= 17; ++n) EXPECT_FALSE(shown(at("panVeg", n))) << n;
    stepUntil(poured + 1.8);  // back where it was picked, as the feeding step sends it away
    EXPECT_TRUE(near(pos("panSprite"), panHome));
}

TEST_F(Level2DishRules, SoupTheSpoonsTipNotItsMiddleDipsIntoTheBowl) {
    ASSERT_TRUE(reach(level2::kSoup, "spoonful 1"));
    const Vec2 ring = level2::kBowlRing;
    // The spoon's middle over the ring, its tip (30 left and below) off it.
    pickAndMove("feedSpoon", onScreen(ring - Vec2{45, 0}));
    EXPECT_TRUE(near(pos("touchProbe"), ring - Vec2{75, 30}));
    EXPECT_TRUE(node("feedSpoon").getBoundingBox().containsPoint(ring));
    EXPECT_FALSE(shown("spoonSoup"));
    // Its tip on the ring.
    h.touchMove(onScreen(ring - level2::kSpoonTip));
    h.step();
    EXPECT_TRUE(near(pos("touchProbe"), ring));
    EXPECT_TRUE(shown("spoonSoup"));
    EXPECT_TRUE(near(pos("targetRing"), {333, 759 - kT}));  // on to the mouth
    EXPECT_TRUE(shown("targetRing"));
    lift(onScreen(ring - level2::kSpoonTip));
}

TEST_F(Level2DishRules, SoupTwoSpoonfulsEmptyTheBowlAndOnlyTheSecondEndsTheDish) {
    ASSERT_TRUE(reach(level2::kSoup, "spoonful 1"));
    EXPECT_FLOAT_EQ(node("bowlSoup").getScaleX(), 1.0f);
    ASSERT_TRUE(act(level2::kSoup, "spoonful 1"));
    h.advance(0.2);  // the dip's 0.2 s
    EXPECT_FLOAT_EQ(node("bowlSoup").getScaleX(), 0.5f);
    EXPECT_EQ(picture("momLip"), "mom_lip3.png");
    h.advance(1.0);
    EXPECT_EQ(picture("momLip"), "mom_lip1.png");
    EXPECT_NE(pos("dishPanel"), level2::kPanelShown);
    EXPECT_EQ(particles(leveltest::kCompletionBurst), 11);  // ten props and the pan
    ASSERT_TRUE(act(level2::kSoup, "spoonful 2"));
    h.advance(0.2);
    EXPECT_FLOAT_EQ(node("bowlSoup").getScaleX(), 0.0f);
    EXPECT_GE(stepUntil([&] { return level2::panelBack(*this); }, 3.0), 0);
    EXPECT_EQ(particles(leveltest::kCompletionBurst), 12);
    EXPECT_FALSE(inSight("feedSpoon"));
}

TEST_F(Level2DishRules, SoupAFullSpoonLetGoAwayFromTheMouthKeepsItsSoupForTheNextPick) {
    ASSERT_TRUE(reach(level2::kSoup, "spoonful 1"));
    const Vec2 home = pos("feedSpoon");
    pickAndMove("feedSpoon", onScreen(level2::kBowlRing - level2::kSpoonTip));
    ASSERT_TRUE(shown("spoonSoup"));
    h.touchMove(onScreen({600, 150}));
    h.step();
    lift(onScreen({600, 150}));
    h.advance(0.6);
    EXPECT_TRUE(near(pos("feedSpoon"), home));
    EXPECT_TRUE(shown("spoonSoup"));
    EXPECT_FLOAT_EQ(node("bowlSoup").getScaleX(), 0.5f);
    // Straight to the mouth: no second dip.
    const Vec2 mouth = onScreen(Vec2{333, 759 - kT} - level2::kSpoonTip);
    ASSERT_TRUE(level2::dragVia(*this, "feedSpoon", {mouth}, level2::moreOf(*this, level2::kEating)));
    EXPECT_FLOAT_EQ(node("bowlSoup").getScaleX(), 0.5f);
}

// The last play left the burners out and the bowl's soup on show; the
// replay starts unlit, and the bowl comes in empty for the pour.
TEST_F(Level2DishRules, SoupAReplayStartsUnlitWithTheBowlEmptyUntilThePour) {
    ASSERT_TRUE(play(level2::kSoup));
    ASSERT_TRUE(reach(level2::kSoup, "light"));
    EXPECT_EQ(picture("burnerKnobs[0]"), "L2_gas1.png");
    EXPECT_EQ(picture("burnerKnobs[1]"), "L2_gas2.png");
    EXPECT_EQ(node("burnerKnobs[0]").getOpacity(), 255);
    EXPECT_NEAR(pos("panSprite").x, 525, kPosTol);
    ASSERT_TRUE(act(level2::kSoup, "light"));
    EXPECT_EQ(picture("burnerKnobs[0]"), "L2_gas1_1.png");
    ASSERT_TRUE(playOn(level2::kSoup, "water", "pan"));
    EXPECT_TRUE(inSight(level2::kitchenItem(12)));
    EXPECT_FALSE(shown("bowlSoup"));
}

}  // namespace
