#pragma once
// The levels built so far, each with how it is played through from its first
// frame to its end and how that end shows. A new level adds its play here
// and a row to kBuiltLevels; the monkey test then storms it and plays it
// through, and checks that every level the game can open has a row.
//
// Index: one namespace a level (level1, level2, ...), each with its info and
// its play-through; the table.

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "level2_play.h"
#include "level_support.h"
#include "scenes/levels/Dressup.h"
#include "scenes/levels/Level1_MomCheckUp.h"
#include "scenes/levels/Level4_BabyBorn.h"
#include "scenes/levels/Level5_BabyBath.h"
#include "scenes/levels/Level6_BabyCare.h"
#include "scenes/levels/Level7_BabyFeed.h"
#include "scenes/levels/RoomDecoration.h"

namespace leveltest {

// ---- level 1: six tools, one offered at a time ------------------------------------
namespace level1 {

constexpr LevelInfo kInfo{1, "Level1_MomCheckUp", &Level1_MomCheckUp::createScene};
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

// ---- level 7: three foods asked for at random ----------------------------------------
// The player reads the wanted food off the bubble, as a child does, so the
// play goes through whatever foods the seed draws.
namespace level7 {

constexpr LevelInfo kInfo{7, "Level7_BabyFeed", &Level7_BabyFeed::createScene};
constexpr int kFoods = 6;
constexpr int kBowl = 6;  // put on the tray and spoon-fed
constexpr int kRequests = 3;
constexpr int kSpoonfuls = 3;
constexpr float kBubbleScale = 0.6f;
constexpr Vec2 kSpoonProbe{-30, -20};  // the spoon's probe from the finger
constexpr Vec2 kSpoonAtTray{435, 512};
constexpr const char* kEatingSound = "sound_eating.mp3";
constexpr const char* kDrinkSound = "baby_drinks.mp3";

inline std::string cell(int food) { return at("toolCells", food); }
inline std::string icon(int food) { return at("toolIcons", food); }
inline std::string item(int food) { return at("toolSprites", food); }

// The food the bubble shows ("L7_TP_item<n>.png"); 0 for any other picture.
inline int shownFood(const LevelPlayer& p) {
    const std::string prefix = "L7_TP_item";
    const std::string& file = p.sprite("popupItem").getTextureFile();
    return file.compare(0, prefix.size(), prefix) == 0 ? std::atoi(file.c_str() + prefix.size()) : 0;
}

// A request is on show and answers once the bubble has grown (touch comes
// on with it).
inline bool asking(const LevelPlayer& p) {
    const Node& bubble = p.node("thinkingPopup");
    return std::abs(bubble.getScaleX() - kBubbleScale) < 1e-4f && bubble.getNumberOfRunningActions() == 0;
}
// Until the next request answers; the food asked for, or 0 if none came.
inline int waitAsked(LevelPlayer& p, double limit = 15.0) {
    return p.stepUntil([&] { return asking(p); }, limit) < 0 ? 0 : shownFood(p);
}

inline bool unfolded(const LevelPlayer& p, int food) {
    return p.node(cell(food)).getScaleX() >= 1.0f - 1e-6f;
}

// Brings the food's page onto the panel: its arrow, then the 0.2 s unfolding.
inline bool showPageOf(LevelPlayer& p, int food) {
    if (unfolded(p, food)) return true;
    p.tapNode(food > 3 ? "pageNextArrow" : "pagePrevArrow");
    return p.stepUntil([&] { return unfolded(p, food); }, 1.0) >= 0;
}

// Moves the finger, held down at `from` (design space), in `moves` frames
// to the layer point `aim`, until `landed` holds. The time of the frame it
// first held, or -1; `from` ends at the finger.
inline double glide(LevelPlayer& p, Vec2& from, Vec2 aim, const std::function<bool()>& landed,
                    int moves = 8) {
    const Vec2 start = from, to = p.onScreen(aim);
    for (int k = 1; k <= moves; ++k) {
        from = start + (to - start) * (static_cast<float>(k) / static_cast<float>(moves));
        p.h.touchMove(from);
        p.h.step();
        if (landed()) return p.h.now();
    }
    return -1;
}

// Down on `node`, a glide to the layer point `aim` until `landed`, up.
inline double dragTo(LevelPlayer& p, const std::string& node, Vec2 aim, const std::function<bool()>& landed) {
    Vec2 finger = p.h.centreOf(node);
    p.h.touchDown(finger);
    p.h.step();
    const double hit = glide(p, finger, aim, landed);
    p.h.touchUp(finger);
    p.h.step();
    return hit;
}

// Drags the food from its cell onto the target; the time the baby took it, or -1.
inline double giveFood(LevelPlayer& p, int food) {
    if (!showPageOf(p, food)) return -1;
    const Vec2 target = p.node("targetMarker").getPosition();
    return dragTo(p, cell(food), target, [&p] { return p.node("thinkingPopup").getScaleX() == 0.0f; });
}

// The spoon on the tray, pulsing, with touch on: in use and back home.
inline bool spoonReady(const LevelPlayer& p) {
    const Node& spoon = p.node("feedSpoon");
    const Vec2 off = spoon.getPosition() - kSpoonAtTray;
    return spoon.getTag() == 10 && std::abs(off.x) < 0.01f && std::abs(off.y) < 0.01f;
}

// One spoonful: the spoon picked on the tray, dipped into the bowl (its
// probe on the marker), brought to the mouth (its probe on the ring), let
// go. The time the baby ate it, or -1.
inline double feedSpoonful(LevelPlayer& p) {
    if (p.stepUntil([&p] { return spoonReady(p); }, 10.0) < 0) return -1;
    const long eaten = p.count(kEatingSound);
    Vec2 finger = p.h.centreOf("feedSpoon");
    p.h.touchDown(finger);
    p.h.step();
    const Vec2 bowl = p.node("targetMarker").getPosition() - kSpoonProbe;
    const Vec2 mouth = p.node("targetRing").getPosition() - kSpoonProbe;
    double hit = -1;
    if (glide(p, finger, bowl, [&p] { return p.node("spoonFood").isVisible(); }) >= 0)
        hit = glide(p, finger, mouth, [&] { return p.count(kEatingSound) > eaten; });
    p.h.touchUp(finger);
    p.h.step();
    return hit;
}

// Each food as soon as it is asked for; the overlay follows the third.
inline bool playThrough(LevelPlayer& p) {
    for (int r = 0; r < kRequests; ++r) {
        const int food = waitAsked(p);
        if (food < 1 || food > kFoods || giveFood(p, food) < 0) return false;
        for (int s = 0; food == kBowl && s < kSpoonfuls; ++s)
            if (feedSpoonful(p) < 0) return false;
    }
    return true;
}

}  // namespace level7
// ---- level 4: six care phases, then the newborn arrives ------------------------------
namespace level4 {

constexpr LevelInfo kInfo{4, "Level4_BabyBorn", &Level4_BabyBorn::createScene};
constexpr int kTools = 6;
constexpr float kRubSway = 12;  // a rubbing finger moves this far to each side

inline std::string cell(int tool) { return at("toolCells", tool); }
inline std::string icon(int tool) { return at("toolIcons", tool); }

// The dress, the bandage and the oil are dropped with touchProbe right under
// the finger; the ring over the target hides when the drop is taken.
inline ProbeDrag drop(LevelPlayer& p, int tool) {
    return {cell(tool), {0, 0}, [&p] { return !p.node("targetRing").isVisible(); }};
}

// Down on `from`, then a move every frame swaying about `aim` (design space)
// until `done` holds or `frames` have passed, and up there. Returns the time
// `done` first held, or -1. A cloth picked on its cell wipes this way, and
// the finger rubs the belly so (from the belly itself).
inline double rub(LevelPlayer& p, Vec2 from, Vec2 aim, const std::function<bool()>& done, int frames = 1500) {
    p.h.touchDown(from);
    p.h.step();
    double doneAt = -1;
    for (int k = 0; k < frames && doneAt < 0; ++k) {
        p.h.touchMove(aim + Vec2(k % 2 ? kRubSway : -kRubSway, 0));
        p.h.step();
        if (done()) doneAt = p.h.now();
    }
    p.h.touchUp(aim);
    p.h.step();
    return doneAt;
}

inline Vec2 targetOnScreen(LevelPlayer& p) { return p.h.centreOf("targetMarker"); }

// ---- the steps of a play, each as soon as it is offered ----------------------------
// Each returns the time it took effect (the drop, the tap, the wipe or rub
// done), or -1 when it was never offered or never took.
inline double dressOn(LevelPlayer& p) { return p.waitOffered(icon(1)) < 0 ? -1 : p.dragProbe(drop(p, 1)); }

// Once the hint points at the dress.
inline double tapDress(LevelPlayer& p) {
    if (p.stepUntil([&] { return p.node("handSprite").isVisible(); }, 5.0) < 0) return -1;
    return p.tapNode("targetMarker");
}

inline double wipeFace(LevelPlayer& p) {
    if (p.waitOffered(icon(2)) < 0) return -1;
    return rub(p, p.h.centreOf(cell(2)), targetOnScreen(p),
               [&p] { return p.node("faceDrops").getTag() == 10; });
}

inline double callTray(LevelPlayer& p) { return p.waitOffered(icon(3)) < 0 ? -1 : p.tapNode(cell(3)); }

// Once the tray has come to a stop beside the mother.
inline double tapInjection(LevelPlayer& p) {
    const auto stopped = [&p] { return p.node("toolSprites[3]").getNumberOfRunningActions() == 0; };
    if (p.stepUntil(stopped, 5.0) < 0) return -1;
    return p.tapNode("targetMarker");
}

inline double bandageOn(LevelPlayer& p) { return p.waitOffered(icon(4)) < 0 ? -1 : p.dragProbe(drop(p, 4)); }
inline double oilOn(LevelPlayer& p) { return p.waitOffered(icon(5)) < 0 ? -1 : p.dragProbe(drop(p, 5)); }

// Once the rub hand shows over the belly.
inline double rubCream(LevelPlayer& p) {
    if (p.stepUntil([&] { return p.node("rubHand").isVisible(); }, 5.0) < 0) return -1;
    const Vec2 belly = p.h.centreOf("creamLayers[0]");
    return rub(p, belly, belly, [&p] { return p.node("creamLayers[2]").getOpacity() == 255; });
}

inline double wipeCream(LevelPlayer& p) {
    if (p.waitOffered(icon(6)) < 0) return -1;
    return rub(p, p.h.centreOf(cell(6)), targetOnScreen(p),
               [&p] { return !p.node("creamLayers[2]").isVisible(); });
}

// The play in order; the finale follows the last wipe by itself.
using PlayStep = double (*)(LevelPlayer&);
const PlayStep kPlay[] = {&dressOn,   &tapDress, &wipeFace, &callTray, &tapInjection,
                          &bandageOn, &oilOn,    &rubCream, &wipeCream};

inline bool playThrough(LevelPlayer& p) {
    for (PlayStep step : kPlay)
        if (step(p) < 0) return false;
    return true;
}

}  // namespace level4

// ---- level 5: the bath, tap to towel ---------------------------------------------------
namespace level5 {

constexpr LevelInfo kInfo{5, "Level5_BabyBath", &Level5_BabyBath::createScene};
constexpr int kSoapBubbles = 6;
// Where the shower's probe rides from the finger once the head moves, in
// the layer's space.
const Vec2 kShowerProbe{150, -170};

inline std::string cell(int icon) { return at("toolCells", icon); }
inline std::string icon(int i) { return at("toolIcons", i); }

// With the finger held, moves it a frame at a time around `centre` (design
// space), a few points either way so every frame is a move, until `done`
// holds. Whether it did within `limit` seconds.
template <class Done>
bool rubAround(LevelPlayer& p, Vec2 centre, Done done, double limit = 15.0) {
    const double end = p.h.now() + limit;
    for (int k = 0; !done(); ++k) {
        if (p.h.now() > end) return false;
        p.h.touchMove(centre + Vec2(k % 2 == 0 ? 3.0f : -3.0f, 0));
        p.h.step();
    }
    return true;
}

// The design-space point where the finger holding the shower puts its probe
// on `target`, a sprite of the level layer.
inline Vec2 showerFingerFor(LevelPlayer& p, const std::string& target) {
    return p.onScreen(p.node(target).getPosition() - kShowerProbe);
}

// On, and once the tub is full and the hand back over the tap, off.
inline bool turnTapOnAndOff(LevelPlayer& p) {
    for (int turn = 0; turn < 2; ++turn) {
        if (p.stepUntil([&] { return p.node("tapHand").isVisible(); }, 5.0) < 0) return false;
        p.tapNode("tapKnob");
    }
    return p.node("tapKnob").getOpacity() == 253;
}

inline bool dropToy(LevelPlayer& p) {
    if (p.waitOffered(icon(1)) < 0) return false;
    p.tapNode(cell(1));
    return p.node("bathToy").isVisible();
}

// The soap to each of its six spots in turn, until each shows its bubble.
inline bool soapTheBaby(LevelPlayer& p) {
    if (p.waitOffered(icon(2)) < 0) return false;
    p.h.touchDown(p.h.centreOf(cell(2)));
    p.h.step();
    bool shown = true;
    for (int k = 0; k < kSoapBubbles && shown; ++k) {
        const std::string bubble = at("soapBubbles", k);
        shown = rubAround(p, p.h.centreOf(bubble), [&] { return p.node(bubble).isVisible(); });
    }
    p.h.touchUp(p.h.centreOf(at("soapBubbles", kSoapBubbles - 1)));
    p.h.step();
    return shown;
}

// The bottle onto the head, where it pours by itself.
inline bool pourShampoo(LevelPlayer& p) {
    if (p.waitOffered(icon(3)) < 0) return false;
    return p.dragProbe({cell(3), {0, 0}, [&p] { return !p.node("targetRing").isVisible(); }}) >= 0;
}

// Once the rub hand shows, the finger on the foam until the rub is done.
inline bool rubTheFoam(LevelPlayer& p) {
    if (p.stepUntil([&] { return p.node("rubHand").isVisible(); }, 5.0) < 0) return false;
    const Vec2 foam = p.h.centreOf("shampooFoam");
    p.h.touchDown(foam);
    p.h.step();
    const bool done = rubAround(p, foam, [&] { return p.node("shampooFoam").getTag() == 10; });
    p.h.touchUp(foam);
    p.h.step();
    return done;
}

// The shower's water over the head's small bubbles, then over the soap.
inline bool rinse(LevelPlayer& p) {
    if (p.waitOffered(icon(4)) < 0) return false;
    p.h.touchDown(p.h.centreOf(cell(4)));
    p.h.step();
    bool rinsed = true;
    for (const char* row : {"foamBubbles[0]", "soapBubbles[0]"}) {
        rinsed =
            rinsed && rubAround(p, showerFingerFor(p, row), [&] { return p.node(row).getOpacity() == 0; });
    }
    p.h.touchUp(p.h.centreOf(cell(4)));
    p.h.step();
    return rinsed;
}

// The towel over the water drops until they are dry.
inline bool dry(LevelPlayer& p) {
    if (p.waitOffered(icon(5)) < 0) return false;
    p.h.touchDown(p.h.centreOf(cell(5)));
    p.h.step();
    const bool dried =
        rubAround(p, p.h.centreOf("waterDrops"), [&] { return p.node("waterDrops").getTag() == 10; });
    p.h.touchUp(p.h.centreOf("waterDrops"));
    p.h.step();
    return dried;
}

inline bool shampooTheHead(LevelPlayer& p) { return pourShampoo(p) && rubTheFoam(p); }

// What the player does in each phase, 0 (the tap) to 5 (the towel), each
// from its offer; the overlay follows the towel's return.
using PhasePlay = bool (*)(LevelPlayer&);
const PhasePlay kPhasePlays[] = {&turnTapOnAndOff, &dropToy, &soapTheBaby, &shampooTheHead, &rinse, &dry};

inline bool playThrough(LevelPlayer& p) {
    for (PhasePlay play : kPhasePlays)
        if (!play(p)) return false;
    return true;
}

}  // namespace level5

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

constexpr LevelInfo kInfo{3, "RoomDecoration", &RoomDecoration::createScene};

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

constexpr LevelInfo kInfo{8, "Dressup", &Dressup::createScene};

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

constexpr LevelInfo kInfo{6, "Level6_BabyCare", &Level6_BabyCare::createScene};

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
    LevelInfo info;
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
    {level1::kInfo,  LevelEnd::Overlay,      &level1::playThrough},
    {level2::kInfo,  LevelEnd::Overlay,      &level2::playThrough},
    {level3::kInfo,  LevelEnd::Celebration,  &level3::playThrough},
    {level4::kInfo,  LevelEnd::Overlay,      &level4::playThrough},
    {level5::kInfo,  LevelEnd::Overlay,      &level5::playThrough},
    {level6::kInfo,  LevelEnd::Celebration,  &level6::playThrough},
    {level7::kInfo,  LevelEnd::Overlay,      &level7::playThrough},
    {level8::kInfo,  LevelEnd::Celebration,  &level8::playThrough},
};
// clang-format on

}  // namespace leveltest
