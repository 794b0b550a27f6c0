#pragma once
// The two overlays a level opens over itself are the menus' screens: the
// exit popup (LevelPage) and the level-complete overlay (finishLevel). The
// kit, a room below the menus, names neither: it makes them through these
// makers, which the menus install at start (menus::install, run by the entry
// hook). So the kit builds, links and is tested without a menu or a level.

namespace engine {
class Node;
}

struct LevelOverlays {
    // A new exit popup, not yet added anywhere; null when its creation step failed.
    engine::Node* (*exitPopup)() = nullptr;
    // A new level-complete overlay, likewise.
    engine::Node* (*levelDone)() = nullptr;
    // Whether `node` is an exit popup: the child a level keeps on top of the
    // others it adds at the popup's z.
    bool (*isExitPopup)(const engine::Node* node) = nullptr;
};

// The makers every level uses from now on.
void installLevelOverlays(const LevelOverlays& overlays);
// What was installed last; all null before the first install.
const LevelOverlays& levelOverlays();
