#pragma once
// The game in a resizable SDL window: the 768 x 1024 design space stretched
// over it, 60 frames a second, mouse and touch as one finger, sound, the
// settings file, and the ad placeholders drawn over the game.

#include <SDL.h>

#include <ostream>
#include <string>

#include "options.h"

namespace desktop {

// Runs until the window is closed (or --frames are drawn). Exit status 2
// when there is no display, with one line on `err` saying how to run instead.
int runWindow(const Options& options, const std::string& assetDir, std::ostream& err);

// Whether a display can be expected: X or Wayland, or SDL's dummy or
// offscreen video driver.
bool displayLikely();
const char* noDisplayMessage();

// The largest 3:4 (portrait) size that fits in `usable`.
SDL_Point fitPortrait(SDL_Rect usable);

// The size the window is made at: the desktop's for --fullscreen, else
// --window's, else the largest 3:4 window in the usable area.
SDL_Point initialWindowSize(const Options& options, SDL_Rect usable, SDL_Point desktop);

}  // namespace desktop
