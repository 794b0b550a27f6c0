#pragma once
// The script driver's pictures (--render): SDL's software renderer on a
// plain surface (OffscreenCanvas), the pictures decoded by SDL2_image, the
// parental gate drawn over the game when the run has one.

#include "driver.h"

namespace desktop {

// Makes the Shots of a --render run, the pictures looked up in `assetDir`.
ShotsMaker sdlShots();

}  // namespace desktop
