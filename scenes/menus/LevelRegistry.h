#pragma once
// The one table of the levels: WhichLevel value, class name, scene factory,
// whether the level-complete overlay's restart replays it, and its button on
// level selection. Level selection builds its buttons from it, the loading
// screen dispatches through it and the overlay restarts through it, so a new
// level is a row. A level not built yet has a null factory, so choosing it
// changes no scene.

#include <cstddef>

#include "engine/types.h"
#include "scenes/framework/SceneFactory.h"

struct LevelEntry {
    int whichLevel;
    const char* className;
    SceneFactory factory;  // null while the level is not built
    bool offersRestart;    // the level ends with the level-complete overlay, whose restart replays it
    const char* button;    // the picture of its button on level selection
    engine::Vec2 buttonPos;
};

// The rows, WhichLevel 1, 2, ... in order, and how many there are.
const LevelEntry* levelTable();
std::size_t levelCount();

// The factory of level `whichLevel`; null for an unbuilt level or a value
// outside the table.
SceneFactory levelFactory(int whichLevel);
// Its class name, or null outside the table.
const char* levelClassName(int whichLevel);
// Whether the level-complete overlay's restart replays level `whichLevel`
// (false outside the table).
bool levelOffersRestart(int whichLevel);
