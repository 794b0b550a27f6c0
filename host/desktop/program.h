#pragma once
// The desktop game is three executables beside each other with one command
// line (options.h), each linked with only what it runs:
//
//   velmora          the script driver on the headless backend: no SDL
//   velmora-render   the same with --render's pictures: SDL, SDL2_image and
//                    SDL2_ttf, no SDL_mixer
//   velmora-window   the game in a window: all of SDL
//
// Each runs what it has and hands the rest, with the same arguments, to the
// one beside it that has it, so `velmora` is the one to start for all of
// them; a headless run starts with no more libraries than it uses.

#include <functional>
#include <ostream>
#include <string>

#include "driver.h"
#include "options.h"

namespace desktop {

using WindowRunner = std::function<int(const Options&, const std::string& assetDir, std::ostream& err)>;

struct Program {
    ShotsMaker shots;     // none: --render is velmora-render's
    WindowRunner window;  // none: the window is velmora-window's
};

// The command line's run: --help, the driver or the window, here or in the
// executable that has it. The exit status.
int runProgram(int argc, char** argv, const Program& here);

}  // namespace desktop
