#pragma once
// The one reset of the game's globals that every game-test fixture uses, so
// no test inherits the popup flag, the dispatch count or the chosen level of
// the test that ran before it in the same process.

#include "app/CommonClass.h"
#include "app/GameState.h"
#include "platform/JavaNames.h"
#include "scenes/menus/Menus.h"

namespace gametest {

// The globals as a new process starts them, then launched: launch sets
// isIphone5 on every screen, and the levels take their layout from it; and
// the menus installed as the entry hook installs them, so a level run
// straight from its factory opens the exit popup and the overlay.
inline void resetGameState() {
    menus::install();
    WhichLevel = 3;
    Ads_Value = 0;
    isRectAdopen = false;
    isIphone5 = true;
    CommonClass::isAdShowing = true;
    AppActivityClassName = kAppActivityClass;
}

// Resets the globals when made and again when gone, for fixtures that own one.
class GameStateGuard {
public:
    GameStateGuard() { resetGameState(); }
    ~GameStateGuard() { resetGameState(); }
    GameStateGuard(const GameStateGuard&) = delete;
    GameStateGuard& operator=(const GameStateGuard&) = delete;
};

}  // namespace gametest
