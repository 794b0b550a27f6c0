// Ways out of the built levels, played through the headless backend: the
// loops a level started end with it, whichever way it is left; the exit
// popup stays on top of what the level adds under it; and the touch that
// answers the popup is the popup's alone.
//
// Index: level 1 (its fixture, its loops, its finale under the popup); the
// free-choice levels (the no button over the page arrow).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "choose_support.h"
#include "scenes/levels/Dressup.h"
#include "scenes/levels/Level1_MomCheckUp.h"
#include "scenes/levels/RoomDecoration.h"
#include "shell_test_support.h"

using engine::Node;
using engine::Vec2;
using engine::headless::Harness;

namespace {

constexpr const char* kMusic = "BG_FV_Fountain_View_Finish.mp3";
constexpr const char* kBeep = "Pulse_Oximeter.mp3";
constexpr const char* kDrink = "mom_drink.mp3";
constexpr double kPanelPopIn = 1.6;  // the overlay's panel answers from here
constexpr double kFade = 1.0;        // the overlay's home and restart

std::string at(const char* array, int i) { return std::string(array) + "[" + std::to_string(i) + "]"; }

// ============================================================================
// Level 1
// ============================================================================

class Level1Leaving : public ::testing::Test {
protected:
    Level1Leaving() {
        shelltest::resetGameState();
        WhichLevel = 1;  // as the loading screen leaves it
        shelltest::registerJavaStandIns(h.jni());
        engine::audio().playBackgroundMusic(kMusic, true);
        h.runScene(Level1_MomCheckUp::createScene());
    }
    ~Level1Leaving() override { shelltest::resetGameState(); }

    Node& node(const std::string& name) {
        Node* n = h.find(name);
        if (!n) ADD_FAILURE() << "no node named " << name;
        return n ? *n : *h.scene();
    }
    Node* layer() { return h.find("Level1_MomCheckUp"); }
    bool offered(int tool) { return node(at("toolIcons", tool)).getOpacity() == 255; }
    // Steps until `done` holds, for at most `limit` seconds.
    bool stepUntil(const std::function<bool()>& done, double limit) {
        const double end = h.now() + limit;
        while (!done()) {
            if (h.now() > end) return false;
            h.step();
        }
        return true;
    }

    // Plays tool `tool` (offered now): drags it onto its target or taps it.
    void play(int tool) {
        const Vec2 from = h.centreOf(at("toolCells", tool));
        if (tool == 3 || tool == 4 || tool == 6) {
            h.tap(from);
            return;
        }
        const Vec2 probe = tool == 1 ? Vec2(-25, 50) : tool == 2 ? Vec2(-30, 60) : Vec2(0, 0);
        const Vec2 aim = layer()->convertToWorldSpace(node("targetMarker").getPosition() - probe);
        h.touchDown(from);
        h.step();
        for (int k = 1; k <= 8 && node("targetRing").isVisible(); ++k) {
            h.touchMove(from + (aim - from) * (static_cast<float>(k) / 8));
            h.step();
        }
        h.touchUp(aim);
        h.step();
    }
    // Plays tools 1 to last - 1 and waits for tool `last` to be offered.
    void playUntilOffered(int last) {
        for (int tool = 1; tool < last; ++tool) {
            ASSERT_TRUE(offered(tool)) << tool;
            play(tool);
            ASSERT_TRUE(stepUntil([&] { return offered(tool + 1); }, 20.0)) << "tool " << tool + 1;
        }
    }
    bool looping(const std::string& file) {
        for (unsigned id : h.audio().activeEffects()) {
            for (const auto& e : h.audio().effects())
                if (e.id == id && e.file == file) return true;
        }
        return false;
    }
    std::vector<std::string> stoppedFiles() {
        std::vector<std::string> files;
        for (const auto& e : h.recorder().ofKind("effect_stopped")) files.push_back(e.get("file"));
        return files;
    }
    int taps() {
        const auto files = h.effectFiles();
        return static_cast<int>(std::count(files.begin(), files.end(), "TapButton.mp3"));
    }

    Harness h;
};

// ---- its loops end with it ---------------------------------------------------------

struct LoopWay {
    const char* name;
    const char* loop;  // the loop playing when the level is left
    int tool;          // the tool that starts it
    enum Way { kYes, kHome, kRestart } way;
    const char* next;  // the scene shown after
};

const LoopWay kLoopWays[] = {
    {"OximeterThenYes", kBeep, 3, LoopWay::kYes, "LodingScreen"},
    {"OximeterThenHome", kBeep, 3, LoopWay::kHome, "LevelScreen"},
    {"OximeterThenRestart", kBeep, 3, LoopWay::kRestart, "Level1_MomCheckUp"},
    {"DrinkThenYes", kDrink, 5, LoopWay::kYes, "LodingScreen"},
};

void PrintTo(const LoopWay& c, std::ostream* os) { *os << c.name; }

class Level1LoopTest : public Level1Leaving, public ::testing::WithParamInterface<LoopWay> {};

TEST_P(Level1LoopTest, TheLoopStopsWhenTheLevelIsLeftAndNothingElseDoes) {
    const LoopWay& c = GetParam();
    playUntilOffered(c.tool);
    if (c.way != LoopWay::kYes) {
        // The overlay up in good time, so its buttons answer while the loop plays.
        static_cast<ActivityScene*>(layer())->finishLevel();
        h.advance(kPanelPopIn);
    }
    play(c.tool);
    ASSERT_TRUE(stepUntil([&] { return looping(c.loop); }, 3.0));
    const unsigned otherScenes = engine::audio().playEffect("baby_cry.mp3", true);
    const Node* leaving = layer();
    const std::size_t stopAllsBefore = h.recorder().ofKind("effects_stopped").size();

    switch (c.way) {
        case LoopWay::kYes:
            h.backKey();
            h.tap("yesButton");
            break;
        case LoopWay::kHome:
            h.tap("panelButtons[0]");
            break;
        case LoopWay::kRestart:
            h.tap("panelButtons[2]");
            break;
    }
    if (c.way != LoopWay::kYes) {
        h.advance(kFade / 2);  // fading out, the level still plays its loop
        EXPECT_TRUE(looping(c.loop));
        h.advance(kFade / 2);
    }
    h.step();
    EXPECT_TRUE(shelltest::showing(h, c.next));
    EXPECT_NE(layer(), leaving);
    EXPECT_FALSE(looping(c.loop));
    EXPECT_EQ(stoppedFiles(), std::vector<std::string>{c.loop});
    EXPECT_EQ(h.recorder().ofKind("effects_stopped").size(), stopAllsBefore);  // not by stopping them all
    const auto active = h.audio().activeEffects();
    EXPECT_EQ(std::count(active.begin(), active.end(), otherScenes), 1);
    EXPECT_TRUE(h.audio().isBackgroundMusicPlaying());
    EXPECT_EQ(h.audio().musicFile(), kMusic);
}

INSTANTIATE_TEST_SUITE_P(Ways, Level1LoopTest, ::testing::ValuesIn(kLoopWays),
                         [](const ::testing::TestParamInfo<LoopWay>& p) { return p.param.name; });

TEST_F(Level1Leaving, AWholePlayStopsNoLoopTwice) {
    playUntilOffered(6);
    play(6);
    ASSERT_TRUE(stepUntil([&] { return h.find("LevelDone") != nullptr; }, 10.0));
    h.advance(kPanelPopIn);
    h.tap("panelButtons[0]");
    h.advance(kFade + 0.1);
    ASSERT_TRUE(shelltest::showing(h, "LevelScreen"));
    // The level stopped its loops itself, in play; leaving finds none left.
    EXPECT_TRUE(stoppedFiles().empty());
    EXPECT_TRUE(h.audio().activeEffects().empty());
}

// ---- its finale under the open popup ---------------------------------------------------

TEST_F(Level1Leaving, TheFinaleArrivingUnderTheOpenPopupLeavesThePopupOnTopAndAlone) {
    playUntilOffered(6);
    play(6);  // the scanner; the finale follows by itself
    h.advance(1.0);
    h.backKey();
    ASSERT_NE(h.find("Exitpopup"), nullptr);
    ASSERT_TRUE(stepUntil([&] { return h.find("LevelDone") != nullptr; }, 10.0));
    const auto& drawn = layer()->getSortedChildren();
    EXPECT_EQ(drawn.back(), h.find("Exitpopup"));
    EXPECT_EQ(h.find("Exitpopup")->getLocalZOrder(), 100);
    h.advance(kPanelPopIn);

    // The question card lies over the overlay's buttons: none of them answers.
    const int tapsBefore = taps();
    std::vector<Vec2> targets;
    for (const char* name : {"titleSprite", "panelButtons[0]", "panelButtons[1]", "panelButtons[2]"})
        targets.push_back(h.centreOf(name));
    for (const Vec2 target : targets) {
        h.tap(target);
        h.advance(kFade + 0.1);
    }
    EXPECT_EQ(taps(), tapsBefore);
    EXPECT_TRUE(isRectAdopen);
    ASSERT_TRUE(shelltest::showing(h, "Level1_MomCheckUp"));
    ASSERT_NE(h.find("Exitpopup"), nullptr);

    h.tap("noButton");
    EXPECT_FALSE(isRectAdopen);
    EXPECT_EQ(h.find("Exitpopup"), nullptr);
    // The overlay answers again: restart replays the level, which answers touches.
    h.tap("panelButtons[2]");
    h.advance(kFade + 0.1);
    ASSERT_TRUE(shelltest::showing(h, "Level1_MomCheckUp"));
    EXPECT_EQ(h.find("LevelDone"), nullptr);
    const int beforePick = taps();
    h.tap(h.centreOf("toolCells[1]"));
    EXPECT_EQ(taps(), beforePick + 1);
    h.advance(1.0);
    h.backKey();
    EXPECT_NE(h.find("Exitpopup"), nullptr);
}

// ============================================================================
// The free-choice levels: the no button lies over the page-down arrow
// ============================================================================

struct ChooseCase {
    const char* level;
    choosetest::ChooseLevel::Factory factory;
    const char* firstTiles;
};

const ChooseCase kChooseLevels[] = {
    {"RoomDecoration", &RoomDecoration::createScene, "wallTiles"},
    {"Dressup", &Dressup::createScene, "dressTiles"},
};

void PrintTo(const ChooseCase& c, std::ostream* os) { *os << c.level; }

class NoOverTheArrowTest : public ::testing::TestWithParam<ChooseCase> {
protected:
    choosetest::ChooseLevel lv{GetParam().factory};
};

// A node's box in design space.
engine::Rect onScreen(const Node* n) {
    const engine::Size size = n->getContentSize();
    return n->getNodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
}

TEST_P(NoOverTheArrowTest, NoClosesThePopupAndLeavesThePageAsItWas) {
    lv.tapAndSettle("menuButton");
    engine::Sprite* arrow = lv.sprite("pageDownArrow");
    const engine::Rect a = onScreen(arrow), b = onScreen(lv.h.find("noButton"));
    const engine::Rect both(std::max(a.getMinX(), b.getMinX()), std::max(a.getMinY(), b.getMinY()),
                            std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()),
                            std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()));
    ASSERT_FALSE(both.isEmpty()) << "the no button should lie over the page-down arrow";
    const Vec2 no = both.getCenter();
    const int tapsBefore = lv.taps();

    lv.h.tap(no);
    lv.h.advance(choosetest::kPulseTime);
    EXPECT_EQ(lv.h.find("Exitpopup"), nullptr);
    EXPECT_FALSE(isRectAdopen);
    EXPECT_EQ(lv.taps(), tapsBefore + 1);  // the popup's, and no second one from the arrow
    EXPECT_EQ(arrow->getOpacity(), 255);
    EXPECT_EQ(lv.sprite("pageUpArrow")->getOpacity(), 150);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(lv.sprite(choosetest::indexed(GetParam().firstTiles, k))->getScale(), 1.0f) << k;

    // With the popup gone the same point turns the page.
    lv.h.tap(no);
    lv.h.advance(choosetest::kPulseTime);
    EXPECT_EQ(arrow->getOpacity(), 150);
}

INSTANTIATE_TEST_SUITE_P(BothLevels, NoOverTheArrowTest, ::testing::ValuesIn(kChooseLevels),
                         [](const ::testing::TestParamInfo<ChooseCase>& p) { return p.param.level; });

}  // namespace
