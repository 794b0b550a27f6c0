#pragma once
// The page's options, from its address: "?ads&seed=7" becomes the
// arguments "--ads --seed 7" (the page does that), read here.
//
//   --ads             draw placeholders where the Android host shows its ads (the game's ad
//                     calls answer either way)
//   --no-ads          no ad placeholders (the default)
//   --mute            play every sound at volume 0
//   --seed N          seed of the game's random engine
//   --level N         start at level N through its loading screen, as level selection opens it
//                     (developers, checking one level quickly)
//   --fixed-clock     every animation frame is one 1/60 s step of the game, however long it
//                     took, as on the script driver's virtual clock (tests and measurements)
//   --stop-at N       with --fixed-clock: hold the game after N steps (the page can move the
//                     mark on, see velmora_stop_at)
//   --fast-forward    with --fixed-clock: the steps before the mark's last made undrawn, as the
//                     driver makes them, up to 60 an animation frame (tests)
//
// There is no way to leave out the parental gate from the address: a shared
// link must not take it away.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace web {

struct PageOptions {
    bool ads = false;
    bool mute = false;
    std::optional<std::uint32_t> seed;
    int level = 0;  // 0: the title, as a player starts
    bool fixedClock = false;
    int stopAt = -1;           // -1: never hold
    bool fastForward = false;  // a test waits for the moments it looks at only
};

// Reads what it knows (a level from 1 to `levels`); every other argument, or
// a malformed value, gives one line in `problems` and is left out (a page
// always starts).
PageOptions parsePageOptions(int argc, const char* const* argv, int levels,
                             std::vector<std::string>& problems);

}  // namespace web
