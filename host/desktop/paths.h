#pragma once
// Where the desktop game finds its assets and keeps its settings.

#include <string>

namespace desktop {

// `chosen` (--assets) when given; else <folder of the executable>/assets,
// then the source tree's assets/ folder. False with a one-line error when
// the chosen folder is not there or no candidate is.
bool findAssetDir(const std::string& chosen, std::string& dir, std::string& error);

// $XDG_CONFIG_HOME/velmora/settings, or ~/.config/velmora/settings; empty
// when neither variable gives a place. The folder is made when missing.
std::string defaultSettingsFile(std::string& error);

// The folder holding the running executable.
std::string executableDir();

}  // namespace desktop
