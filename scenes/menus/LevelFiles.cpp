/*
 * Holds the program's one LevelFiles pointer, null until a host installs one.
 */
#include "scenes/menus/LevelFiles.h"

namespace {
LevelFiles* installed = nullptr;
}

void setLevelFiles(LevelFiles* files) { installed = files; }

LevelFiles* levelFiles() { return installed; }
