/*
 * Reads the arguments in one pass from index 1, then checks the options that depend on
 * --fixed-clock. A problem adds a line and parsing goes on with the next argument. When an option
 * is given twice with good values, the later one wins.
 */
#include "page_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace web {
namespace {

// A whole decimal number from 0 to `max`.
bool readNumber(const char* text, unsigned long long max, unsigned long long& out) {
    // strtoull takes a sign and reads "-1" as the largest value, so a sign or a leading space is
    // refused before it.
    if (!text || !*text || *text == '-' || *text == '+' || *text == ' ') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 10);
    // `end` stops at the first character that is no digit, so "7x" is refused; errno catches a
    // number too large for the type.
    if (errno != 0 || *end != '\0' || v > max) return false;
    out = v;
    return true;
}

}  // namespace

PageOptions parsePageOptions(int argc, const char* const* argv, int levels,
                             std::vector<std::string>& problems) {
    PageOptions out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        unsigned long long n = 0;
        if (arg == "--ads" || arg == "--no-ads") {
            out.ads = arg == "--ads";
        } else if (arg == "--mute") {
            out.mute = true;
        } else if (arg == "--fixed-clock") {
            out.fixedClock = true;
        } else if (arg == "--fast-forward") {
            out.fastForward = true;
        } else if (arg == "--level") {
            if (!readNumber(value, static_cast<unsigned long long>(levels), n) || n == 0) {
                problems.push_back("page option --level needs a level number from 1 to " +
                                   std::to_string(levels) +
                                   (value ? ", not '" + std::string(value) + "'" : ""));
                // A bad value is skipped with its option, or it would be reported again as
                // unknown. Text starting with "--" is read as the next option: "--level --mute"
                // reports the level and still mutes.
                if (value && std::strncmp(value, "--", 2) != 0) ++i;
                continue;
            }
            ++i;
            out.level = static_cast<int>(n);
        } else if (arg == "--seed" || arg == "--stop-at") {
            // A seed may use all 32 bits; the stop mark must fit a signed int.
            const unsigned long long max = arg == "--seed" ? 0xFFFFFFFFull : 0x7FFFFFFFull;
            if (!readNumber(value, max, n)) {
                problems.push_back("page option " + arg + " needs a whole number up to " +
                                   std::to_string(max) + (value ? ", not '" + std::string(value) + "'" : ""));
                if (value && std::strncmp(value, "--", 2) != 0) ++i;
                continue;
            }
            ++i;
            if (arg == "--seed") {
                out.seed = static_cast<std::uint32_t>(n);
            } else {
                out.stopAt = static_cast<int>(n);
            }
        } else {
            problems.push_back("unknown page option '" + arg + "'");
        }
    }
    // Checked after the loop, so --fixed-clock may stand before or after the options that need it.
    if (out.stopAt >= 0 && !out.fixedClock) {
        problems.push_back("page option --stop-at needs --fixed-clock");
        out.stopAt = -1;
    }
    if (out.fastForward && !out.fixedClock) {
        problems.push_back("page option --fast-forward needs --fixed-clock");
        out.fastForward = false;
    }
    return out;
}

}  // namespace web
