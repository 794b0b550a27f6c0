// Level 1, the mother's check-up: a touch the system takes away (the window
// loses focus mid-drag) ends a drag as letting go does. Played through the
// headless backend, for each of the three drag tools.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "engine/headless.h"
#include "game_state_support.h"
#include "scenes/levels/Level1_MomCheckUp.h"

using engine::Node;
using engine::Vec2;
using engine::headless::Harness;
using engine::headless::kFrame;

namespace {

constexpr double kTimeTol = 1e-4;
constexpr double kFlyBack = 0.5;  // a tool let go off target: back in its cell

// The drag tools: where the probe rides relative to the finger, and where
// the tool is fixed once it meets its target.
struct DragTool {
    int tool;
    Vec2 probe;
    Vec2 placed;
};
const DragTool kDragTools[] = {
    {1, {-25, 50}, {361, 536}},  // stethoscope
    {2, {-30, 60}, {467, 778}},  // thermometer
    {5, {0, 0}, {379, 723}},     // glass of water
};

std::string at(const char* array, int i) { return std::string(array) + "[" + std::to_string(i) + "]"; }

void PrintTo(const DragTool& t, std::ostream* os) { *os << "tool " << t.tool; }

std::string toolName(const ::testing::TestParamInfo<DragTool>& param) {
    return "Tool" + std::to_string(param.param.tool);
}

class Level1CancelTest : public ::testing::TestWithParam<DragTool> {
protected:
    gametest::GameStateGuard globals;
    Level1CancelTest() {
        WhichLevel = 1;  // as the loading screen leaves it
        h.runScene(Level1_MomCheckUp::createScene());
    }

    Node& node(const std::string& name) {
        Node* n = h.find(name);
        if (!n) throw std::runtime_error("no node named " + name);
        return *n;
    }
    int icon(int tool) { return node(at("toolIcons", tool)).getOpacity(); }
    Vec2 cell(int tool) { return h.centreOf(at("toolCells", tool)); }
    Vec2 onScreen(Vec2 layerPoint) { return node("Level1_MomCheckUp").convertToWorldSpace(layerPoint); }
    // Where the finger must be for the probe to sit on the target marker.
    Vec2 aimFor(const DragTool& t) { return onScreen(node("targetMarker").getPosition() - t.probe); }
    long taps() const {
        const auto files = h.effectFiles();
        return std::count(files.begin(), files.end(), "TapButton.mp3");
    }
    std::string lip() { return static_cast<engine::Sprite&>(node("momLip")).getTextureFile(); }

    void tapCell(int tool) {
        h.touchDown(cell(tool));
        h.step();
        h.touchUp(cell(tool));
        h.step();
    }
    // Picks the tool and moves it to `finger` (one frame each).
    void pickAndMove(int tool, Vec2 finger) {
        h.touchDown(cell(tool));
        h.step();
        h.touchMove(finger);
        h.step();
    }
    bool waitOffered(int tool) {
        for (double end = h.now() + 20.0; h.now() < end; h.step())
            if (icon(tool) == 255) return true;
        return false;
    }
    // Plays the phases before `tool`'s, dropping or tapping each, until
    // `tool` is offered.
    void playUpTo(int tool) {
        for (int p = 1; p < tool; ++p) {
            const auto drag = std::find_if(std::begin(kDragTools), std::end(kDragTools),
                                           [p](const DragTool& t) { return t.tool == p; });
            if (drag != std::end(kDragTools)) {
                pickAndMove(p, aimFor(*drag));
                h.touchUp(aimFor(*drag));
                h.step();
            } else {
                tapCell(p);
            }
            ASSERT_TRUE(waitOffered(p + 1)) << "tool " << p + 1 << " never offered";
        }
    }

    Harness h;
};

TEST_P(Level1CancelTest, ACancelledDragFliesTheToolBackWithTouchOffThenTheHintReturns) {
    const DragTool& t = GetParam();
    playUpTo(t.tool);
    Node& tool = node(at("toolSprites", t.tool));
    Node& toolIcon = node(at("toolIcons", t.tool));
    Node& hand = node("handSprite");
    Node& ring = node("targetRing");
    const Vec2 hintAt = hand.getPosition();

    const Vec2 away = onScreen({600, 150});  // below the mother, off every target
    h.touchDown(cell(t.tool));
    h.step();
    const Vec2 home = tool.getPosition();
    h.touchMove(away);
    h.step();
    ASSERT_TRUE(ring.isVisible());
    ASSERT_FALSE(hand.isVisible());
    if (t.tool == 5) {
        ASSERT_EQ(lip(), "L1_Open_Lip.png");
    }

    h.touchCancel(away);
    h.step();
    const double cancelled = h.now();
    EXPECT_FALSE(ring.isVisible());
    if (t.tool == 5) {
        EXPECT_EQ(lip(), "L1_close_lip.png");
    }

    // While the tool flies back the cell does not answer.
    const long before = taps();
    tapCell(t.tool);
    EXPECT_EQ(taps(), before);

    while (h.now() < cancelled + kFlyBack - kFrame - 1e-6) h.step();
    EXPECT_FALSE(toolIcon.isVisible());
    EXPECT_FALSE(hand.isVisible());
    h.step();
    EXPECT_NEAR(h.now(), cancelled + kFlyBack, kTimeTol);
    EXPECT_TRUE(toolIcon.isVisible());
    EXPECT_EQ(icon(t.tool), 255);
    EXPECT_FALSE(tool.isVisible());
    EXPECT_NEAR(tool.getPositionX(), home.x, 0.01);
    EXPECT_NEAR(tool.getPositionY(), home.y, 0.01);
    EXPECT_TRUE(hand.isVisible());
    EXPECT_FLOAT_EQ(hand.getPositionY(), hintAt.y);
    EXPECT_GT(hand.getNumberOfRunningActions(), 0u);

    // The phase goes on: the tool can be picked again and lands.
    pickAndMove(t.tool, aimFor(t));
    EXPECT_EQ(taps(), before + 1);
    EXPECT_FALSE(ring.isVisible());
    EXPECT_EQ(icon(t.tool), 150);
}

TEST_P(Level1CancelTest, ACancelAfterTheToolHasLandedLeavesItAtWork) {
    const DragTool& t = GetParam();
    playUpTo(t.tool);
    pickAndMove(t.tool, aimFor(t));
    Node& tool = node(at("toolSprites", t.tool));
    ASSERT_EQ(icon(t.tool), 150) << "the tool did not land";

    h.touchCancel(aimFor(t));
    h.step();
    EXPECT_NEAR(tool.getPositionX(), t.placed.x, 0.01);
    EXPECT_NEAR(tool.getPositionY(), t.placed.y, 0.01);
    EXPECT_FALSE(node(at("toolIcons", t.tool)).isVisible());
    EXPECT_TRUE(tool.isVisible());
    EXPECT_TRUE(waitOffered(t.tool + 1));
}

INSTANTIATE_TEST_SUITE_P(DragTools, Level1CancelTest, ::testing::ValuesIn(kDragTools), toolName);

TEST(Level1Cancel, ACancelledTouchWithNothingInHandChangesNothing) {
    gametest::GameStateGuard globals;
    Harness h;
    h.runScene(Level1_MomCheckUp::createScene());
    Node* hand = h.find("handSprite");
    ASSERT_NE(hand, nullptr);
    const Vec2 empty = h.find("Level1_MomCheckUp")->convertToWorldSpace({600, 150});

    h.touchDown(empty);
    h.step();
    h.touchCancel(empty);
    h.step();
    EXPECT_TRUE(hand->isVisible());
    EXPECT_GT(hand->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(h.effectFiles().empty());

    // Touch stays on: the offered tool answers at once.
    h.touchDown(h.centreOf("toolCells[1]"));
    h.step();
    EXPECT_EQ(h.effectFiles(), std::vector<std::string>{"TapButton.mp3"});
    EXPECT_TRUE(h.find("toolSprites[1]")->isVisible());
}

}  // namespace
