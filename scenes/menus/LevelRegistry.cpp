#include "scenes/menus/LevelRegistry.h"

// How to add a level: write scenes/levels/<Class>.h/.cpp with
//   class <Class> : public ActivityScene { public: static engine::Scene* createScene(); ... };
// then include its header below and put &<Class>::createScene into its row in
// place of nullptr. Nothing else names the level: the loading screen and the
// level-complete overlay both read this table.

// ---- built levels' headers ---------------------------------------------------
#include "scenes/levels/Dressup.h"
#include "scenes/levels/Level1_MomCheckUp.h"
#include "scenes/levels/RoomDecoration.h"

// ---- the table ------------------------------------------------------------------
namespace {

const LevelEntry kLevels[kLevelCount] = {
    // WhichLevel  class                factory
    {1, "Level1_MomCheckUp", &Level1_MomCheckUp::createScene},
    {2, "Level2", nullptr},
    {3, "RoomDecoration", &RoomDecoration::createScene},
    {4, "Level4_BabyBorn", nullptr},
    {5, "Level5_BabyBath", nullptr},
    {6, "Level6_BabyCare", nullptr},
    {7, "Level7_BabyFeed", nullptr},
    {8, "Dressup", &Dressup::createScene},
};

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
