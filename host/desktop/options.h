#pragma once
// The `velmora` command line.

#include <cstdint>
#include <optional>
#include <string>

namespace desktop {

struct Options {
    bool help = false;
    // Window.
    int windowWidth = 0, windowHeight = 0;  // 0: the largest 3:4 window that fits
    bool fullscreen = false;
    bool mute = false;
    // The ad placeholders drawn where the Android host shows its ads (for
    // developers); off, the game's ad calls still answer as ever.
    bool ads = false;
    int frames = 0;  // quit after this many drawn frames; 0: run until closed
    // The game's debug lines (each touch's "Vec2(x,y)") in the terminal too;
    // without it only its notes, warnings and errors.
    bool verbose = false;
    // Script driver.
    bool headless = false;
    std::string script;
    std::string trace;  // empty: standard output
    bool render = false;
    // Both.
    // No parental gate before links and the more-apps page (developers,
    // tests). The driver shows the gate only to scripts that answer it.
    bool noGate = false;
    std::optional<std::uint32_t> seed;
    // Opens this level through its loading screen at start (developers);
    // 0: the title, as a player starts.
    int level = 0;
    std::string settings;  // empty: the user's config folder (window) or memory (driver)
    std::string assets;    // empty: next to the executable, then the source tree
};

// Fills `out` from the arguments. False with a one-line `error` for an
// unknown flag, a missing or malformed value, or flags that do not go together.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);

// The --help text, every flag on its own line.
std::string usage();

}  // namespace desktop
