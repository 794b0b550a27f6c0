#pragma once
// The script driver: the game on the headless backend (virtual clock, exact
// 1/60 s frames), played by a script, with every side effect written as a
// JSON-lines trace. Started exactly as the window starts it.

#include <functional>
#include <ostream>

#include "engine/director.h"
#include "options.h"

namespace desktop {

// Makes the application to drive (the game's entry hook in the executable;
// a fixture application in tests).
using AppStarter = std::function<engine::Application*()>;

// Runs options.script. Returns the exit status: 0 when the script ran to its
// end, 2 for a script that cannot be read or is malformed, an unknown node
// name, input while the game is in the background, or an unwritable trace.
// The trace is written as the events happen.
// Errors go to `err`, one line each.
int runDriver(const Options& options, const std::string& assetDir, const AppStarter& start,
              std::ostream& err);

}  // namespace desktop
