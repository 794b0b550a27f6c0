#pragma once
// The script driver: the game on the headless backend (virtual clock, exact
// 1/60 s frames), played by a script, with every side effect written as a
// JSON-lines trace. Started exactly as the window starts it.

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/assets.h"
#include "engine/director.h"
#include "options.h"

namespace gate {
class GateHost;
}

namespace desktop {

// Makes the application to drive (the game's entry hook in the executable;
// a fixture application in tests).
using AppStarter = std::function<engine::Application*()>;

// What draws the pictures of a --render run's 'shot' lines, with SDL
// (driver_shots.h): the driver itself draws nothing and needs no SDL.
class Shots {
public:
    virtual ~Shots() = default;
    // The loader the run's pictures come from, decoding them for drawing.
    virtual engine::AssetLoader* pictures() = 0;
    // Makes the canvas, `frame` in pixels, with the gate's drawing when the
    // run has a gate. False, with the error on `err`, when there is none:
    // the run goes on and writes no shot.
    virtual bool open(engine::Size frame, bool withGate, std::ostream& err) = 0;
    // Draws `scene`, with `gate` over it when one is given, and writes the
    // picture to `file` as PNG. False with a one-line error naming the file.
    virtual bool take(engine::Scene* scene, const gate::GateHost* gate, const std::string& file,
                      std::string& error) = 0;
    // Lets the canvas go, before the scenes whose pictures it drew.
    virtual void close() = 0;
};
using ShotsMaker = std::function<std::unique_ptr<Shots>(const std::string& assetDir)>;

// Runs options.script. Returns the exit status: 0 when the script ran to its
// end, 2 for a script that cannot be read or is malformed, an unknown node
// name, input while the game is in the background, or an unwritable trace,
// and for --render with no `shots` to draw them.
// The trace is written as the events happen.
// Errors go to `err`, one line each.
int runDriver(const Options& options, const std::string& assetDir, const AppStarter& start, std::ostream& err,
              const ShotsMaker& shots = {});

}  // namespace desktop
