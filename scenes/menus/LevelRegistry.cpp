#include "scenes/menus/LevelRegistry.h"

// How to add a level: write scenes/levels/<Class>.h/.cpp with
//   class <Class> : public ActivityScene { public: static engine::Scene* createScene(); ... };
// then include its header below and give it a row: &<Class>::createScene,
// whether it ends with the level-complete overlay, and its button on level
// selection. Nothing else names the level: level selection, the loading
// screen and the level-complete overlay all read this table.

// ---- built levels' headers ---------------------------------------------------
#include "scenes/levels/Dressup.h"
#include "scenes/levels/Level1_MomCheckUp.h"
#include "scenes/levels/Level2.h"
#include "scenes/levels/Level4_BabyBorn.h"
#include "scenes/levels/Level5_BabyBath.h"
#include "scenes/levels/Level6_BabyCare.h"
#include "scenes/levels/Level7_BabyFeed.h"
#include "scenes/levels/RoomDecoration.h"

// ---- the table ------------------------------------------------------------------
namespace {

// Level selection shows the buttons in two columns, odd levels on the left,
// from the top.
// clang-format off
const LevelEntry kLevels[] = {
    // WhichLevel  class                factory                          restart  button            at
    {1,            "Level1_MomCheckUp", &Level1_MomCheckUp::createScene, true,    "ls_level_1.png", {130, 815}},
    {2,            "Level2",            &Level2::createScene,            true,    "ls_level_2.png", {650, 815}},
    {3,            "RoomDecoration",    &RoomDecoration::createScene,    false,   "ls_level_3.png", {130, 615}},
    {4,            "Level4_BabyBorn",   &Level4_BabyBorn::createScene,   true,    "ls_level_4.png", {650, 615}},
    {5,            "Level5_BabyBath",   &Level5_BabyBath::createScene,   true,    "ls_level_5.png", {130, 415}},
    {6,            "Level6_BabyCare",   &Level6_BabyCare::createScene,   false,   "ls_level_6.png", {650, 415}},
    {7,            "Level7_BabyFeed",   &Level7_BabyFeed::createScene,   true,    "ls_level_7.png", {130, 215}},
    {8,            "Dressup",           &Dressup::createScene,           false,   "ls_level_8.png", {650, 215}},
};
// clang-format on
constexpr std::size_t kLevelCount = sizeof kLevels / sizeof kLevels[0];

const LevelEntry* find(int whichLevel) {
    if (whichLevel < 1 || whichLevel > static_cast<int>(kLevelCount)) return nullptr;
    return &kLevels[whichLevel - 1];
}

}  // namespace

const LevelEntry* levelTable() { return kLevels; }

std::size_t levelCount() { return kLevelCount; }

SceneFactory levelFactory(int whichLevel) {
    const LevelEntry* e = find(whichLevel);
    return e ? e->factory : nullptr;
}

const char* levelClassName(int whichLevel) {
    const LevelEntry* e = find(whichLevel);
    return e ? e->className : nullptr;
}

bool levelOffersRestart(int whichLevel) {
    const LevelEntry* e = find(whichLevel);
    return e && e->offersRestart;
}
