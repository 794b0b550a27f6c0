#pragma once
// The levels built so far, each with how it is played through from its first
// frame to its end and how that end shows. A new level adds its play here
// and a row to kBuiltLevels; the monkey test then storms it and plays it
// through, and checks that every level the game can open has a row.
//
// Index: level 1 (six tools); level 2 (four dishes, level2_play.h); the
// free-choice levels (3 and 8); the table.

#include <string>

#include "level2_play.h"
#include "level_support.h"
#include "scenes/levels/Dressup.h"
#include "scenes/levels/Level1_MomCheckUp.h"
#include "scenes/levels/RoomDecoration.h"

namespace leveltest {

// ---- level 1: six tools, one offered at a time ------------------------------------
namespace level1 {

constexpr LevelSpec kSpec{1, "Level1_MomCheckUp", &Level1_MomCheckUp::createScene};
constexpr int kTools = 6;

// Tools 1, 2 and 5 are dragged onto the mother, the probe riding at the
// tool's offset from the finger; the others are tapped and play by themselves.
struct Tool {
    bool drag;
    Vec2 probeOffset;
};
const Tool kToolPlays[kTools + 1] = {
    {},
    {true, {-25, 50}},  // stethoscope
    {true, {-30, 60}},  // thermometer
    {false, {}},        // oximeter
    {false, {}},        // monitor
    {true, {0, 0}},     // glass
    {false, {}},        // scanner
};

inline std::string cell(int tool) { return at("toolCells", tool); }
inline std::string icon(int tool) { return at("toolIcons", tool); }

// The drag of tool `tool` onto the mother; the ring over her hides when the
// drop is taken.
inline ProbeDrag drag(LevelPlayer& p, int tool) {
    return {cell(tool), kToolPlays[tool].probeOffset, [&p] { return !p.node("targetRing").isVisible(); }};
}

// Drags or taps the tool. Returns the time of the hit (drag) or of the
// touch (tap); -1 when a drag was never taken.
inline double playTool(LevelPlayer& p, int tool) {
    return kToolPlays[tool].drag ? p.dragProbe(drag(p, tool)) : p.tapNode(cell(tool));
}

// Each tool as soon as it is offered; the overlay follows the scanner's sweep.
inline bool playThrough(LevelPlayer& p) {
    for (int tool = 1; tool <= kTools; ++tool) {
        if (p.waitOffered(icon(tool)) < 0 || playTool(p, tool) < 0) return false;
    }
    return true;
}

}  // namespace level1

// ---- the free-choice levels: taps on the choose panel -------------------------------
// A tap and the time its answer takes: a tile's or an arrow's pulse, or a
// category switch sliding the tile panel out and back.
struct PanelTap {
    const char* node;
    double settle;
};
constexpr double kPulse = 0.4;
constexpr double kSwitch = 1.0;

template <std::size_t N>
bool playTaps(LevelPlayer& p, const PanelTap (&taps)[N]) {
    for (const PanelTap& t : taps) {
        if (!p.has(t.node)) return false;
        p.h.tap(t.node);
        p.h.advance(t.settle);
    }
    return true;
}

namespace level3 {

constexpr LevelSpec kSpec{3, "RoomDecoration", &RoomDecoration::createScene};

// Cake, floor, then the wallpaper last (so the interstitial comes too).
// clang-format off
const PanelTap kPlay[] = {
    {"categoryButtons[2]", kSwitch}, {"cakeTiles[1]",  kPulse},
    {"categoryButtons[3]", kSwitch}, {"floorTiles[1]", kPulse},
    {"categoryButtons[1]", kSwitch}, {"wallTiles[1]",  kPulse},
};
// clang-format on

inline bool playThrough(LevelPlayer& p) { return playTaps(p, kPlay); }

}  // namespace level3

namespace level8 {

constexpr LevelSpec kSpec{8, "Dressup", &Dressup::createScene};

// Dress, hair, tiara, then the belt from the button panel's second page.
// clang-format off
const PanelTap kPlay[] = {
    {"dressTiles[2]",      kPulse},
    {"categoryButtons[2]", kSwitch}, {"hairTiles[1]",  kPulse},
    {"categoryButtons[3]", kSwitch}, {"tiaraTiles[1]", kPulse},
    {"buttonDownArrow",    kPulse},
    {"categoryButtons[4]", kSwitch}, {"beltTiles[1]",  kPulse},
};
// clang-format on

inline bool playThrough(LevelPlayer& p) { return playTaps(p, kPlay); }

}  // namespace level8

// ---- the table ------------------------------------------------------------------------
enum class LevelEnd {
    Overlay,      // the level-complete overlay on the level layer
    Celebration,  // the celebration burst; the level stays playable
};

struct BuiltLevel {
    LevelSpec spec;
    LevelEnd end;
    // From the level's first frame through its last step, after which the
    // end comes by itself (an overlay may take a few seconds); false when the
    // play could not go on (a tool never offered, a drop never taken).
    bool (*playThrough)(LevelPlayer&);
};

// Waits, up to `limit` seconds, for the level's end: the overlay, or one more
// celebration than the `celebrations` seen before the play.
inline bool waitForEnd(LevelPlayer& p, LevelEnd end, int celebrations, double limit = 10.0) {
    if (end == LevelEnd::Overlay) return p.waitFor("LevelDone", limit) >= 0;
    return p.stepUntil([&] { return p.particles(kCelebrationBurst) > celebrations; }, limit) >= 0;
}

// clang-format off
const BuiltLevel kBuiltLevels[] = {
    // level         ends with               played through by
    {level1::kSpec,  LevelEnd::Overlay,      &level1::playThrough},
    {level2::kSpec,  LevelEnd::Overlay,      &level2::playThrough},
    {level3::kSpec,  LevelEnd::Celebration,  &level3::playThrough},
    {level8::kSpec,  LevelEnd::Celebration,  &level8::playThrough},
};
// clang-format on

}  // namespace leveltest
