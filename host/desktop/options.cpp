/*
 * Turns the command line into an Options, one flag at a time. parseOptions() offers each argument
 * to readSwitch(), then to readValue(), and calls it unknown when neither takes it. The first
 * error ends the parsing with `out` partly filled. checkTogether() runs after the last argument,
 * so the order of the flags does not matter to it; windowFlags, passed through both readers, tells
 * it that a window flag was seen.
 */
#include "options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "launch/game_launch.h"

namespace desktop {
namespace {

// Takes decimal digits only. The test of the first character refuses what strtoull would let
// through: leading spaces, "+5", and "-1", which would wrap round to a huge number.
bool parseUnsigned(const std::string& s, unsigned long long max, unsigned long long& out) {
    if (s.empty() || s[0] < '0' || s[0] > '9') return false;
    // strtoull sets errno on overflow but never clears it, so an older error would otherwise fail
    // a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtoull(s.c_str(), &end, 10);
    // `end` stops at the first character that is not a digit: "12a" leaves it at 'a' and is
    // refused. `out` has been written even then.
    return errno == 0 && *end == '\0' && out <= max;
}

bool parseWindowSize(const std::string& s, int& w, int& h) {
    // Splits at the first 'x': "600x800" gives "600" and "800", while "600x800x2" leaves "800x2",
    // which parseUnsigned() refuses, as it does the empty half of "600x".
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    unsigned long long a = 0, b = 0;
    if (!parseUnsigned(s.substr(0, x), 16384, a) || !parseUnsigned(s.substr(x + 1), 16384, b)) return false;
    // Zero is refused because a size of 0 in Options stands for the default window. w and h stay
    // untouched until both halves have passed.
    if (a == 0 || b == 0) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// The last level is asked for at run time, so the text shows the same range that --level accepts.
std::string usage() {
    return "Usage: velmora [OPTIONS]\n"
           "       velmora --headless --script FILE [--trace FILE] [--seed N] [--settings FILE] [--render]\n"
           "\n"
           "Window:\n"
           "  --window WxH       window size in pixels (default: the largest 3:4 window that fits)\n"
           "  --fullscreen       fill the screen (the game is stretched to it)\n"
           "  --mute             play every sound at volume 0\n"
           "  --ads              draw placeholders where the Android host shows its ads (the game's ad\n"
           "                     calls answer either way)\n"
           "  --no-ads           no ad placeholders (the default)\n"
           "  --frames N         quit after N drawn frames\n"
           "  --verbose          show the game's debug lines too (each touch's Vec2(x,y)) in the terminal\n"
           "\n"
           "Script driver (no window, virtual clock):\n"
           "  --headless         run without a window; needs --script\n"
           "  --script FILE      play the commands of FILE (wait, tap, down, move, up, drag, key back,\n"
           "                     cancel, background, foreground, gate, shot, dump); the parental gate\n"
           "                     is shown only when the script answers it (a 'gate' line)\n"
           "  --trace FILE       write the JSON-lines trace to FILE (default: standard output)\n"
           "  --render           draw 'shot' pictures with the software renderer\n"
           "\n"
           "Both:\n"
           "  --no-gate          no parental gate before links and the more-apps page (for developers\n"
           "                     and tests)\n"
           "  --seed N           seed of the game's random engine (driver default: 1)\n"
           "  --level N          start at level N (1 to " +
           std::to_string(launch::lastLevel()) +
           ") through its loading screen, as level selection\n"
           "                     opens it (for developers)\n"
           "  --settings FILE    settings file (window default: ~/.config/velmora/settings;\n"
           "                     driver default: in memory)\n"
           "  --assets DIR       the game's assets folder\n"
           "  -h, --help         show this text\n";
}

namespace {

// The arguments after the program's name, read one after the other.
class Arguments {
public:
    Arguments(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}
    bool done() const { return i_ >= argc_; }
    // Does not check the end: call done() first.
    std::string next() { return argv_[i_++]; }
    // The value after `flag`: false, with the error, when none follows (the
    // end, or another flag).
    bool value(const std::string& flag, std::string& v, std::string& error) {
        // Only a leading "--" counts as another flag. "--seed -1" therefore reaches the number
        // check and gets its message, and "--trace -h" takes "-h" as the file name.
        if (i_ >= argc_ || std::strncmp(argv_[i_], "--", 2) == 0) {
            error = flag + " needs a value";
            return false;
        }
        v = argv_[i_++];
        return true;
    }

private:
    int argc_;
    const char* const* argv_;
    // Starts past the program's name.
    int i_ = 1;
};

// A flag without a value; false when `flag` is none of them.
bool readSwitch(const std::string& flag, Options& out, bool& windowFlags) {
    if (flag == "-h" || flag == "--help") {
        out.help = true;
    } else if (flag == "--headless") {
        out.headless = true;
    } else if (flag == "--render") {
        out.render = true;
    } else if (flag == "--fullscreen") {
        out.fullscreen = windowFlags = true;
    } else if (flag == "--mute") {
        out.mute = windowFlags = true;
    } else if (flag == "--verbose") {
        out.verbose = windowFlags = true;
    } else if (flag == "--no-gate") {
        out.noGate = true;
    } else if (flag == "--ads" || flag == "--no-ads") {
        // The last of the two wins. Either one marks the window, so even --no-ads is refused
        // beside --headless.
        out.ads = flag == "--ads";
        windowFlags = true;
    } else {
        return false;
    }
    return true;
}

// Failed means `error` is set; NotOne means that no value was read and `error` is untouched.
enum class Read { Taken, Failed, NotOne };

// A flag with a value, the value read and checked.
Read readValue(const std::string& flag, Arguments& args, Options& out, bool& windowFlags,
               std::string& error) {
    // Text values are stored unchecked, and a repeated flag replaces the earlier value. An empty
    // one counts as not given: --headless --script "" still fails in checkTogether().
    std::string* text = flag == "--script"     ? &out.script
                        : flag == "--trace"    ? &out.trace
                        : flag == "--settings" ? &out.settings
                        : flag == "--assets"   ? &out.assets
                                               : nullptr;
    if (text) return args.value(flag, *text, error) ? Read::Taken : Read::Failed;
    // Tested before a value is read, so that an unknown flag is not reported as lacking one.
    if (flag != "--seed" && flag != "--window" && flag != "--frames" && flag != "--level")
        return Read::NotOne;

    std::string v;
    if (!args.value(flag, v, error)) return Read::Failed;
    unsigned long long n = 0;
    if (flag == "--seed") {
        // The limit is the largest 32-bit value, so the cast below loses nothing. Seed 0 is valid:
        // the optional tells it from no seed.
        if (!parseUnsigned(v, 0xffffffffULL, n)) {
            error = "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
            return Read::Failed;
        }
        out.seed = static_cast<std::uint32_t>(n);
    } else if (flag == "--level") {
        const int last = launch::lastLevel();
        // parseUnsigned() lets 0 through, so it is refused here: level 0 in Options means starting
        // at the title.
        if (!parseUnsigned(v, static_cast<unsigned long long>(last), n) || n == 0) {
            error = "--level needs a level number from 1 to " + std::to_string(last) + ", not '" + v + "'";
            return Read::Failed;
        }
        out.level = static_cast<int>(n);
    } else if (flag == "--window") {
        if (!parseWindowSize(v, out.windowWidth, out.windowHeight)) {
            error = "--window needs WIDTHxHEIGHT in pixels (e.g. 600x800), not '" + v + "'";
            return Read::Failed;
        }
    } else {
        // The ceiling keeps the count within a 32-bit int; 0 is refused because it means running
        // until closed.
        if (!parseUnsigned(v, 1000000000ULL, n) || n == 0) {
            error = "--frames needs a whole number above 0, not '" + v + "'";
            return Read::Failed;
        }
        out.frames = static_cast<int>(n);
        windowFlags = true;
    }
    return Read::Taken;
}

// The flags that do not go together.
bool checkTogether(const Options& out, bool windowFlags, std::string& error) {
    if (out.headless && out.script.empty()) {
        error = "--headless needs --script FILE";
        return false;
    }
    if (!out.headless) {
        // Names just the first one found: with --trace and --render both given, the error speaks
        // of --trace.
        const char* driverOnly = !out.script.empty()  ? "--script"
                                 : !out.trace.empty() ? "--trace"
                                 : out.render         ? "--render"
                                                      : nullptr;
        if (driverOnly) {
            error = std::string(driverOnly) + " needs --headless";
            return false;
        }
    }
    if (out.headless && windowFlags) {
        error =
            "--fullscreen, --mute, --ads, --no-ads, --frames and --verbose are for the window, not "
            "--headless";
        return false;
    }
    return true;
}

}  // namespace

bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    // Clears whatever the caller's Options held, so flags not given have their defaults.
    out = Options{};
    bool windowFlags = false;  // a flag only the window takes
    Arguments args(argc, argv);
    while (!args.done()) {
        const std::string flag = args.next();
        if (readSwitch(flag, out, windowFlags)) continue;
        switch (readValue(flag, args, out, windowFlags, error)) {
            case Read::Taken:
                continue;
            case Read::Failed:
                return false;
            case Read::NotOne:
                // Leaves the switch alone, not the loop, and so reaches the error below.
                break;
        }
        error = "unknown option '" + flag + "' (try --help)";
        return false;
    }
    // Help skips the check of combinations: "--render --help" succeeds. An unknown flag beside
    // --help still fails, since every argument is read first.
    return out.help || checkTogether(out, windowFlags, error);
}

}  // namespace desktop
