/*
 * Keeps the one installed set of overlay makers, which each install replaces as a whole.
 */
#include "scenes/framework/LevelOverlays.h"

namespace {

LevelOverlays& installed() {
    static LevelOverlays overlays;
    return overlays;
}

}  // namespace

void installLevelOverlays(const LevelOverlays& overlays) { installed() = overlays; }

const LevelOverlays& levelOverlays() { return installed(); }
