/*
 * Turns script text into ScriptCommand values. readScript loads a file, forEachCommand walks the
 * lines, and parseScriptLine splits one into words, looks the first up in kCommands and lets
 * readArguments fill in the rest. Errors travel as strings, an empty one meaning success; the line
 * parser leaves out the script's name and line number, which forEachCommand puts in front.
 */
#include "script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>

#include "engine/bounded_file.h"
#include "gate/parental_gate.h"

namespace desktop {
namespace {

// One row of the word table, which is read both ways: commandNamed goes from word to kind,
// commandName from kind to word.
struct Command {
    const char* word;
    CommandKind kind;
};

// A kind without a row here cannot be written in a script, and commandName gives "?" for it. "key"
// is only the first word of its command; readArguments checks the "back" after it.
constexpr Command kCommands[] = {
    {"wait", CommandKind::Wait},
    {"tap", CommandKind::Tap},
    {"down", CommandKind::Down},
    {"move", CommandKind::Move},
    {"up", CommandKind::Up},
    {"drag", CommandKind::Drag},
    {"key", CommandKind::KeyBack},
    {"cancel", CommandKind::Cancel},
    {"background", CommandKind::Background},
    {"foreground", CommandKind::Foreground},
    {"gate", CommandKind::Gate},
    {"shot", CommandKind::Shot},
    {"dump", CommandKind::Dump},
};

// Accepts a word only if the whole of it is a finite number: "12x" stops strtod at the x and is
// refused. `out` may be written even when the result is false.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    // strtod sets errno on a range error but does not clear it on success, so a value left from an
    // earlier call would refuse a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // "inf" and "nan" are read by strtod without an error, hence the last test.
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

// The text must be longer than the suffix, so ".png" alone is no file name.
bool endsWith(const std::string& s, const char* suffix) {
    const std::string x(suffix);
    return s.size() > x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

// Reads a point at words[i]: "@name" (one word) or "X Y" (two). Advances i.
bool parsePoint(const std::vector<std::string>& words, std::size_t& i, ScriptPoint& p, std::string& error) {
    // False with `error` left empty means the words ran out; the caller then words the message
    // itself.
    if (i >= words.size()) return false;
    if (words[i][0] == '@') {
        p.name = words[i].substr(1);
        if (p.name.empty()) {
            error = "'@' needs a node name";
            return false;
        }
        ++i;
        return true;
    }
    if (i + 1 >= words.size()) return false;
    double xy[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const std::string& word = words[i + static_cast<std::size_t>(k)];
        if (!parseNumber(word, xy[k])) {
            error = "bad number '" + word + "'";
            return false;
        }
        // Far off the screen is still a point; past a float's range it is
        // an infinity that no level can place.
        if (std::fabs(xy[k]) > kMaxScriptCoordinate) {
            error = "coordinate beyond " + std::to_string(static_cast<long>(kMaxScriptCoordinate)) +
                    " either way ('" + word + "')";
            return false;
        }
    }
    const double x = xy[0], y = xy[1];
    p.at = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    // Moved only once both numbers are good, so i does not stop in the middle of a point.
    i += 2;
    return true;
}

// A typed answer (one to three digits, as the pad takes) or one of the words.
bool isGateAnswer(const std::string& word) {
    if (word == "right" || word == "wrong" || word == "close") return true;
    if (word.empty() || word.size() > gate::kMaxDigits) return false;
    // Digits only, so a sign is refused, while leading zeros pass.
    for (char c : word)
        if (c < '0' || c > '9') return false;
    return true;
}

// Takes 0 to kMaxScriptSeconds, both ends included.
bool parseSeconds(const std::string& word, double& out, std::string& error) {
    if (!parseNumber(word, out)) {
        error = "bad number '" + word + "'";
        return false;
    }
    if (out < 0) {
        error = "seconds cannot be negative ('" + word + "')";
        return false;
    }
    if (out > kMaxScriptSeconds) {
        error = "seconds above " + std::to_string(static_cast<long>(kMaxScriptSeconds)) +
                " (24 virtual hours) ('" + word + "')";
        return false;
    }
    return true;
}

}  // namespace

// The switch has no default, so a compiler that warns about unhandled enum values points here when
// a kind is added.
bool isInput(CommandKind kind) {
    switch (kind) {
        case CommandKind::Tap:
        case CommandKind::Down:
        case CommandKind::Move:
        case CommandKind::Up:
        case CommandKind::Drag:
        case CommandKind::KeyBack:
        case CommandKind::Cancel:
        case CommandKind::Gate:
            return true;
        case CommandKind::Wait:
        case CommandKind::Background:
        case CommandKind::Foreground:
        case CommandKind::Shot:
        case CommandKind::Dump:
            return false;
    }
    return false;
}

const char* commandName(CommandKind kind) {
    // The table holds only "key" for this kind, and messages should show the command as it is
    // typed.
    if (kind == CommandKind::KeyBack) return "key back";
    for (const Command& c : kCommands)
        if (c.kind == kind) return c.word;
    return "?";
}

namespace {

// The line's words, up to a comment.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) {
        // Only a word's first character counts: in "tap 1 2#x" the last word stays "2#x" and then
        // fails as a number.
        if (w[0] == '#') break;
        words.push_back(w);
    }
    return words;
}

// The match is exact, case included. The result points into kCommands, so it stays valid; null
// means no such word.
const Command* commandNamed(const std::string& word) {
    const Command* found = nullptr;
    for (const Command& c : kCommands)
        if (word == c.word) found = &c;
    return found;
}

// Reads the arguments of `cmd`, whose kind is set, from words[1] on; `next`
// is left at the first word not read. The error, or empty.
std::string readArguments(const std::vector<std::string>& words, ScriptCommand& cmd, std::size_t& next) {
    const std::string& word = words[0];
    std::size_t& i = next;
    std::string error;
    // A message already set by parsePoint or parseSeconds wins over the general one: "tap x 5"
    // reports "bad number 'x'", while "tap 5" reports what 'tap' needs.
    auto needs = [&](const std::string& expected) {
        return !error.empty() ? error : "'" + word + "' needs " + expected;
    };
    switch (cmd.kind) {
        case CommandKind::Wait:
            if (words.size() < 2) return needs("SECONDS");
            if (!parseSeconds(words[1], cmd.seconds, error)) return needs("SECONDS");
            i = 2;
            break;
        case CommandKind::Tap:
        case CommandKind::Down:
        case CommandKind::Move:
        case CommandKind::Up:
            if (!parsePoint(words, i, cmd.from, error)) return needs("X Y or @NAME");
            break;
        case CommandKind::Drag:
            // The first call must run first, as it leaves i at the start of the second point. In
            // "drag @a 10 20 2" i goes from 1 to 2 to 4, where the seconds are.
            if (!parsePoint(words, i, cmd.from, error) || !parsePoint(words, i, cmd.to, error))
                return needs("X1 Y1 X2 Y2 SECONDS (points may be @NAME)");
            if (i >= words.size()) return needs("SECONDS after its two points");
            if (!parseSeconds(words[i], cmd.seconds, error)) return needs("SECONDS");
            ++i;
            break;
        case CommandKind::KeyBack:
            if (words.size() < 2) return needs("a key name: back");
            if (words[1] != "back") return "unknown key '" + words[1] + "' (only 'back')";
            i = 2;
            break;
        case CommandKind::Cancel:
        case CommandKind::Background:
        case CommandKind::Foreground:
            break;
        case CommandKind::Gate:
            if (words.size() < 2) return needs("an answer: NUMBER, right, wrong or close");
            if (!isGateAnswer(words[1]))
                return "'gate' needs a number of one to three digits, right, wrong or close, not '" +
                       words[1] + "'";
            cmd.answer = words[1];
            i = 2;
            break;
        case CommandKind::Shot:
            if (words.size() < 2 || !endsWith(words[1], ".png")) return needs("FILE.png");
            cmd.file = words[1];
            i = 2;
            break;
        case CommandKind::Dump:
            // The file is optional and, unlike a shot's, may have any ending.
            if (words.size() >= 2) {
                cmd.file = words[1];
                i = 2;
            }
            break;
    }
    return {};
}

}  // namespace

LineResult parseScriptLine(const std::string& text, int line) {
    LineResult r;
    const std::vector<std::string> words = wordsOf(text);
    // Neither a command nor an error: ok() is true and the caller has nothing to run.
    if (words.empty()) return r;
    const Command* found = commandNamed(words[0]);
    if (!found) {
        r.error = "unknown command '" + words[0] + "'";
        return r;
    }
    ScriptCommand cmd;
    cmd.kind = found->kind;
    cmd.line = line;
    std::size_t next = 1;
    r.error = readArguments(words, cmd, next);
    // Whatever readArguments did not take is an error: "tap 1 2 3" leaves next at 3, so the word
    // '3' is reported.
    if (r.error.empty() && next < words.size())
        r.error = "too many words for '" + std::string(commandName(cmd.kind)) + "': '" + words[next] + "'";
    // Set only without an error, so a result does not carry both.
    if (r.error.empty()) r.command = cmd;
    return r;
}

// Commands before a bad line have already been passed to `each` by the time the error is found.
bool forEachCommand(std::istream& in, const std::string& name,
                    const std::function<void(const ScriptCommand&)>& each, std::string& error) {
    int line = 0;
    for (std::string text; std::getline(in, text);) {
        // Blank and comment lines count too, so the number in an error is the line's place in the
        // file.
        ++line;
        LineResult r = parseScriptLine(text, line);
        if (!r.ok()) {
            error = name + ":" + std::to_string(line) + ": " + r.error;
            return false;
        }
        if (r.command) each(*r.command);
    }
    return true;
}

bool parseScript(std::istream& in, const std::string& name, std::vector<ScriptCommand>& out,
                 std::string& error) {
    // Starts from an empty list; after a bad line it holds the commands that came before it.
    out.clear();
    return forEachCommand(
        in, name, [&out](const ScriptCommand& c) { out.push_back(c); }, error);
}

bool readScript(const std::string& path, std::string& text, std::string& error) {
    std::string why;
    // The limit is passed as a byte count and as text, so a change to kMaxScriptBytes needs the
    // text changed with it.
    switch (engine::readBoundedFile(path, kMaxScriptBytes, "16 MiB", text, why)) {
        case engine::FileRead::Read:
            return true;
        case engine::FileRead::Missing:
            why = std::strerror(ENOENT);
            break;
        case engine::FileRead::Unreadable:
            break;
    }
    error = "cannot read script '" + path + "': " + why;
    return false;
}

// When the file cannot be read, `out` keeps what it held, because only parseScript clears it.
bool loadScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
    std::string text;
    if (!readScript(path, text, error)) return false;
    std::istringstream in(text);
    return parseScript(in, path, out, error);
}

}  // namespace desktop
