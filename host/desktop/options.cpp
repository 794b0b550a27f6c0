#include "options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace desktop {
namespace {

bool parseUnsigned(const std::string& s, unsigned long long max, unsigned long long& out) {
    if (s.empty() || s[0] < '0' || s[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoull(s.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && out <= max;
}

bool parseWindowSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    unsigned long long a = 0, b = 0;
    if (!parseUnsigned(s.substr(0, x), 16384, a) || !parseUnsigned(s.substr(x + 1), 16384, b)) return false;
    if (a == 0 || b == 0) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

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
           "  --settings FILE    settings file (window default: ~/.config/velmora/settings;\n"
           "                     driver default: in memory)\n"
           "  --assets DIR       the game's assets folder\n"
           "  -h, --help         show this text\n";
}

bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    out = Options{};
    bool windowFlags = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) {
                error = flag + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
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
        } else if (flag == "--no-gate") {
            out.noGate = true;
        } else if (flag == "--ads" || flag == "--no-ads") {
            out.ads = flag == "--ads";
            windowFlags = true;
        } else if (flag == "--script") {
            if (!value(out.script)) return false;
        } else if (flag == "--trace") {
            if (!value(out.trace)) return false;
        } else if (flag == "--settings") {
            if (!value(out.settings)) return false;
        } else if (flag == "--assets") {
            if (!value(out.assets)) return false;
        } else if (flag == "--seed") {
            unsigned long long n = 0;
            if (!value(v)) return false;
            if (!parseUnsigned(v, 0xffffffffULL, n)) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
                return false;
            }
            out.seed = static_cast<std::uint32_t>(n);
        } else if (flag == "--window") {
            if (!value(v)) return false;
            if (!parseWindowSize(v, out.windowWidth, out.windowHeight)) {
                error = "--window needs WIDTHxHEIGHT in pixels (e.g. 600x800), not '" + v + "'";
                return false;
            }
        } else if (flag == "--frames") {
            unsigned long long n = 0;
            if (!value(v)) return false;
            if (!parseUnsigned(v, 1000000000ULL, n) || n == 0) {
                error = "--frames needs a whole number above 0, not '" + v + "'";
                return false;
            }
            out.frames = static_cast<int>(n);
            windowFlags = true;
        } else {
            error = "unknown option '" + flag + "' (try --help)";
            return false;
        }
    }
    if (out.help) return true;
    if (out.headless && out.script.empty()) {
        error = "--headless needs --script FILE";
        return false;
    }
    if (!out.headless) {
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
        error = "--fullscreen, --mute, --ads, --no-ads and --frames are for the window, not --headless";
        return false;
    }
    return true;
}

}  // namespace desktop
