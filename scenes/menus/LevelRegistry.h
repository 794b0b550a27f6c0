#pragma once
// The one table of the eight levels: WhichLevel value, class name, scene
// factory, and whether the level-complete overlay's restart replays it. The
// loading screen dispatches through it and the overlay restarts through it. A
// level not built yet has a null factory, so choosing it changes no scene.

#include <cstddef>

#include "engine/node.h"

using SceneFactory = engine::Scene* (*)();

struct LevelEntry {
    int whichLevel;
    const char* className;
    SceneFactory factory;  // null while the level is not built
    bool offersRestart;    // the level ends with the level-complete overlay, whose restart replays it
};

// All eight rows, WhichLevel 1 to 8 in order.
const LevelEntry* levelTable();
constexpr std::size_t kLevelCount = 8;

// The factory of level `whichLevel`; null for an unbuilt level or a value
// outside 1 to 8.
SceneFactory levelFactory(int whichLevel);
// Its class name, or null outside 1 to 8.
const char* levelClassName(int whichLevel);
// Whether the level-complete overlay's restart replays level `whichLevel`
// (false outside 1 to 8).
bool levelOffersRestart(int whichLevel);
