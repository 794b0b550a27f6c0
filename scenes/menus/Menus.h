#pragma once
// The menus are the top room of the game: they know every level, and the
// rooms below them open menu screens they cannot name. install() hands those
// rooms what they open: the shell its title scene, the level kit the exit
// popup and the level-complete overlay. The entry hook runs it before it
// makes the shell; running it again changes nothing.

namespace menus {

void install();

}  // namespace menus
