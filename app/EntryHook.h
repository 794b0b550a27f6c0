#pragma once
// The native library's entry hook. A host (the Android glue's JNI_OnLoad, the
// desktop main) calls velmoraMain once the library is loaded; it makes the
// one ApplicationShell, which the engine then drives. It is where the game is
// put together: the one file that names the menus from below them, built
// alone into the top target (velmora_game), which every host links.

class ApplicationShell;

// Writes one debug line with the tag "main", installs the menus' screens in
// the rooms below them (menus::install) and makes a new ApplicationShell in
// the single owning holder; an earlier instance is destroyed.
void velmoraMain();

// The instance made by the last velmoraMain, or null.
ApplicationShell* currentShell();
