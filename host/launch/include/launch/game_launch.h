#pragma once
// What the hosts that draw with SDL (the window and the script driver in
// host/desktop, the browser page in host/web) share about starting the game:
// the native library's entry hook, the table of Java ad methods the ad
// stand-ins answer, where they put the rectangle banner, the game's font,
// and opening a level at start for developers.

#include <vector>

#include "ads/ad_simulator.h"
#include "engine/director.h"

namespace launch {

// The game's own font, in its assets folder (the gate draws its digits in it).
constexpr const char* kGameFont = "digital-7.ttf";

// Runs the entry hook (as the Android host does when it loads the library)
// and returns the application it made. The caller then drives it.
engine::Application* startGame();

// The levels a host can open at start (--level N, the page's level=N): 1 to
// this.
int lastLevel();
// After launch: opens level `whichLevel` (1 to lastLevel()) as its button on
// level selection does, storing it in WhichLevel and going through the
// loading screen, whose dispatch then counts the launch and opens it.
void openLevel(int whichLevel);

// Every Java method the game can call, with what its stand-in does.
std::vector<adsim::AdSimulator::Binding> adBindings();

// Puts the rectangle banner where a host puts it beside the game's exit
// popup, the only screen that asks for it.
void placeRectangleBanner(adsim::AdSimulator& ads);

}  // namespace launch
