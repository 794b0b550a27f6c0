#pragma once
// The game's global state: plain globals touched only from the engine's main
// thread, living for the whole process and never reset.

#include <cstdint>

// Level chosen on level selection (1 to 8), or kBackToLevelSelection for the
// way back to it.
extern std::int32_t WhichLevel;
// The WhichLevel value the exit popup's yes stores: the loading screen then
// opens level selection.
constexpr std::int32_t kBackToLevelSelection = 10;
// Dispatches made by the loading screen; an interstitial shows when it was not 0.
extern std::int32_t Ads_Value;
// True while a level's exit popup is open; level touch handlers ignore touches then.
extern bool isRectAdopen;
// Set at launch on every screen; the levels take their tall-screen layout when true.
extern bool isIphone5;
// JNI class path of the host activity that offers showAd, hideAd, displayInterstitial.
extern const char* AppActivityClassName;
