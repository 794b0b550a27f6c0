// The exit popup opened (the back key) while a tool is carried, in each level
// that drags tools, played through the headless backend. Where the level's
// handlers are held off under the popup (levels 2, 4, 5, 6 and 7) the drag
// ends at once as a cancelled touch ends it: the tool flies home and hides,
// its icon comes back, a loop it started stops, and once the popup is closed
// the tool is offered as before. Level 1 lets its drag go on under the popup.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "app/GameState.h"
#include "built_levels.h"
#include "engine/headless.h"

using namespace leveltest;

namespace {

constexpr double kFlyBack = 0.5;
constexpr float kPosTol = 0.01f;

// What a pick takes: where the finger comes down, what follows it, what
// hides meanwhile.
struct Pick {
    std::string from, carried, icon;
};

struct PopupCase {
    const char* name;
    LevelInfo info;
    // Plays the level on until the tool is offered.
    std::function<Pick(LevelPlayer&)> reach;
    Vec2 held;         // where the carried tool shows from the finger
    const char* loop;  // the looped effect a pick starts; "" none
    bool ends;         // false: the drag goes on under the popup
};

void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.name; }

// Each level played up to a tool offered.
Pick melonOffered(LevelPlayer& p) {
    EXPECT_TRUE(level2::playUntil(p, level2::juicePlay(), "melon 1"));
    return {"trayMelon[1]", "dragMelon", "trayMelon[1]"};
}

Pick dressOffered(LevelPlayer& p) {
    EXPECT_GE(p.waitOffered(level4::icon(1)), 0);
    return {level4::cell(1), "toolSprites[1]", level4::icon(1)};
}

Pick showerOffered(LevelPlayer& p) {
    for (int phase = 0; phase < 4; ++phase) EXPECT_TRUE(level5::kPhasePlays[phase](p)) << "phase " << phase;
    EXPECT_GE(p.waitOffered(level5::icon(4)), 0);
    return {level5::cell(4), "toolSprites[3]", level5::icon(4)};
}

Pick towelOffered(LevelPlayer& p) {
    p.tapNode(level6::cell(1));
    EXPECT_TRUE(level6::tapSpots(p, level6::kFirstHalf));
    EXPECT_GE(p.stepUntil([&] { return p.node("usedDiaper").getTag() == 10; }, 5.0), 0);
    EXPECT_GE(p.dragProbe({"usedDiaper", {0, 0}, [&p] { return p.node("binDiaper").isVisible(); }}), 0);
    EXPECT_TRUE(level6::tapSpots(p, level6::kSecondHalf));
    EXPECT_GE(p.waitOffered(level6::icon(2)), 0);
    return {level6::cell(2), "towelSprite", level6::icon(2)};
}

Pick foodOffered(LevelPlayer& p) {
    const int food = level7::waitAsked(p);
    EXPECT_TRUE(level7::showPageOf(p, food));
    return {level7::cell(food), level7::item(food), level7::icon(food)};
}

Pick stethoscopeOffered(LevelPlayer& p) {
    EXPECT_GE(p.waitOffered(level1::icon(1)), 0);
    return {level1::cell(1), "toolSprites[1]", level1::icon(1)};
}

// clang-format off
const PopupCase kCases[] = {
    // name          level          reach                held         loop          ends
    {"Kitchen",      level2::kInfo, &melonOffered,       {0, 0},      "",           true},
    {"Newborn",      level4::kInfo, &dressOffered,       {0, 0},      "",           true},
    {"BathShower",   level5::kInfo, &showerOffered,      {-450, -60}, "shower.mp3", true},
    {"BabyCare",     level6::kInfo, &towelOffered,       {0, 0},      "",           true},
    {"Feeding",      level7::kInfo, &foodOffered,        {0, 0},      "",           true},
    {"CheckUp",      level1::kInfo, &stethoscopeOffered, {0, 0},      "",           false},
};
// clang-format on

class PopupDragTest : public LevelTest, public ::testing::WithParamInterface<PopupCase> {
protected:
    PopupDragTest() : LevelTest(GetParam().info) {}

    bool near(Vec2 a, Vec2 b) const {
        return std::fabs(a.x - b.x) < kPosTol && std::fabs(a.y - b.y) < kPosTol;
    }
    // Effects started looped and not stopped, by file.
    bool looping(const std::string& file) {
        for (unsigned id : h.audio().activeEffects())
            for (const auto& e : h.audio().effects())
                if (e.id == id && e.loop && e.file == file) return true;
        return false;
    }
};

TEST_P(PopupDragTest, ADragUnderWayEndsAsACancelledTouchEndsItWhereTheHandlersAreHeldOff) {
    const PopupCase& c = GetParam();
    h.advance(1.0);  // the back key answers after the level's first second
    const Pick pick = c.reach(*this);
    ASSERT_FALSE(HasFailure());
    const std::string& carried = pick.carried;
    const std::string& icon = pick.icon;

    const Vec2 down = h.centreOf(pick.from);
    const Vec2 home = layer().convertToNodeSpace(down);
    const Vec2 away{620, 330};  // on no target of these tools
    h.touchDown(down);
    h.step();
    h.touchMove(onScreen(away));
    h.step();
    ASSERT_TRUE(node(carried).isVisible());
    ASSERT_FALSE(node(icon).isVisible());
    if (*c.loop) {
        ASSERT_TRUE(looping(c.loop));
    }

    h.backKey();
    ASSERT_TRUE(has("Exitpopup"));
    const double opened = h.now();
    // Under the popup the finger goes on moving; the level takes none of it.
    const Vec2 further{600, 500};
    h.touchMove(onScreen(further));
    h.step();

    if (!c.ends) {
        EXPECT_TRUE(near(node(carried).getPosition(), further + c.held))
            << "the tool follows the finger under the popup";
        h.touchUp(onScreen(further));
        h.step();
        return;
    }
    if (*c.loop) {
        EXPECT_FALSE(looping(c.loop)) << "its loop stopped with the drag";
    }
    EXPECT_FALSE(node("targetRing").isVisible());
    stepUntil(opened + kFlyBack);
    EXPECT_TRUE(near(node(carried).getPosition(), home))
        << node(carried).getPositionX() << "," << node(carried).getPositionY();
    EXPECT_FALSE(node(carried).isVisible());
    EXPECT_TRUE(node(icon).isVisible());
    h.touchUp(onScreen(further));
    h.step();
    h.advance(0.5);
    EXPECT_TRUE(near(node(carried).getPosition(), home)) << "the finger's end under the popup did nothing";

    // Closed, the popup leaves the tool on offer: picked, it follows the finger.
    tapNode("noButton");
    ASSERT_FALSE(has("Exitpopup"));
    h.touchDown(down);
    h.step();
    h.touchMove(onScreen(away));
    h.step();
    EXPECT_TRUE(node(carried).isVisible());
    EXPECT_TRUE(near(node(carried).getPosition(), away + c.held));
    h.touchUp(onScreen(away));
    h.step();
}

INSTANTIATE_TEST_SUITE_P(Levels, PopupDragTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PopupCase>& p) { return p.param.name; });

}  // namespace
