#include "scenes/menus/LevelRegistry.h"

// How to add a level: write scenes/levels/<Class>.h/.cpp with
//   class <Class> : public ActivityScene { public: static engine::Scene* createScene(); ... };
// then include its header below and put &<Class>::createScene into its row in
// place of nullptr (the last column says whether it ends with the level-complete
// overlay). Nothing else names the level: the loading screen and the
// level-complete overlay both read this table.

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

// clang-format off
const LevelEntry kLevels[kLevelCount] = {
    // WhichLevel  class                factory                          restart
    {1,            "Level1_MomCheckUp", &Level1_MomCheckUp::createScene, true},
    {2,            "Level2",            &Level2::createScene,            true},
    {3,            "RoomDecoration",    &RoomDecoration::createScene,    false},
    {4,            "Level4_BabyBorn",   &Level4_BabyBorn::createScene,   true},
    {5,            "Level5_BabyBath",   &Level5_BabyBath::createScene,   true},
    {6,            "Level6_BabyCare",   &Level6_BabyCare::createScene,   false},
    {7,            "Level7_BabyFeed",   &Level7_BabyFeed::createScene,   true},
    {8,            "Dressup",           &Dressup::createScene,           false},
};
// clang-format on

const LevelEntry* find(int whichLevel) {
    if (whichLevel < 1 || whichLevel > static_cast<int>(kLevelCount)) return nullptr;
    return &kLevels[whichLevel - 1];
}

}  // namespace

const LevelEntry* levelTable() { return kLevels; }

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
