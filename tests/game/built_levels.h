#pragma once
// The levels built so far, each with how it is played through from its first
// frame to its end and how that end shows. A new level adds its play here
// and a row to kBuiltLevels; the monkey test then storms it and plays it
// through, and checks that every level the game can open has a row.
//
// Index: level 1 (six tools); the free-choice levels (3 and 8); level 6
// (care tools, then the outfits); the table.

#include <string>

#include "level_support.h"
#include "scenes/levels/Dressup.h"
#include "scenes/levels/Level1_MomCheckUp.h"
#include "scenes/levels/Level6_BabyCare.h"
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

// ---- level 6: the care tools one at a time, then the outfits ------------------------
namespace level6 {

constexpr LevelSpec kSpec{6, "Level6_BabyCare", &Level6_BabyCare::createScene};

// The diaper spots in the order each half offers them.
constexpr int kFirstHalf[] = {1, 2, 3};
constexpr int kSecondHalf[] = {1, 3, 2};
// The cream tube's probe rides this far from the finger.
const Vec2 kTubeNozzle{-45, -22};

inline std::string cell(int button) { return at("toolCells", button); }
inline std::string icon(int button) { return at("toolIcons", button); }

// Taps each spot as soon as its hand shows.
template <std::size_t N>
bool tapSpots(LevelPlayer& p, const int (&order)[N]) {
    for (int k : order) {
        if (p.stepUntil([&] { return p.node(at("diaperHands", k)).isVisible(); }, 10.0) < 0) return false;
        p.tapNode(at("diaperSpots", k));
    }
    return true;
}

// The finger on `from`, then (in `moves` frames) on the layer point `to`;
// the touch stays down.
inline void moveTo(LevelPlayer& p, Vec2 from, Vec2 to, int moves = 8) {
    for (int k = 1; k <= moves; ++k) {
        p.h.touchMove(from + (to - from) * (static_cast<float>(k) / static_cast<float>(moves)));
        p.h.step();
    }
}

// Keeps the finger moving in a small circle about `centre` (a screen point),
// a move each frame, until `done` holds. Whether it did within `limit` s.
template <class Pred>
bool rubAround(LevelPlayer& p, Vec2 centre, Pred done, double limit = 15.0) {
    int k = 0;
    return p.stepUntil(
               [&] {
                   if (done()) return true;
                   const Vec2 offsets[] = {{6, 0}, {0, 6}, {-6, 0}, {0, -6}};
                   p.h.touchMove(centre + offsets[k++ % 4]);
                   return false;
               },
               limit) >= 0;
}

// The towel from its button onto the nose, wiped until the dirt is gone.
inline bool wipeNose(LevelPlayer& p) {
    const Vec2 from = p.h.centreOf(cell(2));
    const Vec2 nose = p.onScreen(p.node("targetMarker").getPosition());
    p.h.touchDown(from);
    p.h.step();
    moveTo(p, from, nose);
    const bool clean = rubAround(p, nose, [&] { return p.node("noseDirt").getOpacity() == 0; });
    p.h.touchUp(nose);
    p.h.step();
    return clean;
}

// A bottle dropped on its target; its icon dims when the drop is taken.
inline bool dropBottle(LevelPlayer& p, int button) {
    return p.dragProbe({cell(button), {0, 0}, [&p, button] {
                            return p.node(icon(button)).getOpacity() == 150;
                        }}) >= 0;
}

// Once the rubbing hand shows, the finger rubs `rubbed` until it is gone.
inline bool rubAway(LevelPlayer& p, const std::string& rubbed) {
    if (p.stepUntil([&] { return p.node("rubHand").isVisible(); }, 10.0) < 0) return false;
    const Vec2 centre = p.h.centreOf(rubbed);
    p.h.touchDown(centre);
    p.h.step();
    const bool gone = rubAround(p, centre, [&] { return p.node(rubbed).getOpacity() == 0; });
    p.h.touchUp(centre);
    p.h.step();
    return gone;
}

// The tube from its button over the three rings in turn, the nozzle on each.
inline bool creamSpots(LevelPlayer& p) {
    Vec2 finger = p.h.centreOf(cell(5));
    p.h.touchDown(finger);
    p.h.step();
    for (int k = 1; k <= 3; ++k) {
        const Vec2 aim = p.onScreen(p.node(at("injuryRings", k)).getPosition() - kTubeNozzle);
        moveTo(p, finger, aim);
        finger = aim;
    }
    p.h.touchUp(finger);
    p.h.step();
    for (int k = 1; k <= 3; ++k)
        if (p.node(at("injuryRings", k)).getOpacity() == 255) return false;
    return true;
}

// The outfit buttons and tiles: dress, cap, then the teether (so the
// interstitial follows the celebration).
constexpr double kFirstAppearance = 0.5;
constexpr double kOutfitSwitch = 0.8;
// clang-format off
const PanelTap kOutfits[] = {
    {"toolCells[7]", kFirstAppearance}, {"dressTiles[1]",   kPulse},
    {"toolCells[8]", kOutfitSwitch},    {"capTiles[1]",     kPulse},
    {"toolCells[6]", kOutfitSwitch},    {"teetherTiles[1]", kPulse},
};
// clang-format on

inline bool playThrough(LevelPlayer& p) {
    p.tapNode(cell(1));
    if (!tapSpots(p, kFirstHalf)) return false;
    if (p.stepUntil([&] { return p.node("usedDiaper").getTag() == 10; }, 10.0) < 0) return false;
    if (p.dragProbe({"usedDiaper", {0, 0}, [&p] { return p.node("binDiaper").isVisible(); }}) < 0)
        return false;
    if (!tapSpots(p, kSecondHalf)) return false;
    if (p.waitOffered(icon(2)) < 0 || !wipeNose(p)) return false;
    if (p.waitOffered(icon(3)) < 0 || !dropBottle(p, 3) || !rubAway(p, "bodyPowder")) return false;
    if (p.waitOffered(icon(4)) < 0 || !dropBottle(p, 4) || !rubAway(p, "bodyOil")) return false;
    if (p.waitOffered(icon(5)) < 0 || !creamSpots(p)) return false;
    // The outfit buttons are offered bright as they grow in.
    if (p.stepUntil([&] { return p.node(cell(8)).getScale() == 1.0f; }, 20.0) < 0) return false;
    return playTaps(p, kOutfits);
}

}  // namespace level6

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
    {level3::kSpec,  LevelEnd::Celebration,  &level3::playThrough},
    {level6::kSpec,  LevelEnd::Celebration,  &level6::playThrough},
    {level8::kSpec,  LevelEnd::Celebration,  &level8::playThrough},
};
// clang-format on

}  // namespace leveltest
