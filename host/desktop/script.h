#pragma once
// The driver's script language, one command a line:
//
//   wait SECONDS
//   tap X Y | tap @NAME
//   down X Y | move X Y | up X Y          (also with @NAME)
//   drag X1 Y1 X2 Y2 SECONDS              (also @A @B, or a mix)
//   key back
//   cancel                                (the touch in progress, as on focus loss)
//   background | foreground
//   gate ANSWER                           (NUMBER, right, wrong or close)
//   shot FILE.png
//   dump [FILE.json]
//
// Coordinates are design points, origin bottom-left, at most
// kMaxScriptCoordinate either way. Blank lines are skipped, and so is
// everything from a word that starts with '#'. SECONDS are at most
// kMaxScriptSeconds, so no wait or drag runs for days.

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/types.h"

namespace desktop {

// A point given by coordinates or by a node's name (resolved when it runs).
struct ScriptPoint {
    std::string name;  // empty: `at` is the point
    engine::Vec2 at;
    bool isNamed() const { return !name.empty(); }
};

// The longest wait or drag a line may ask for: 24 virtual hours.
constexpr double kMaxScriptSeconds = 24 * 60 * 60;
// The farthest a point may be from the origin on either axis, in design
// points: far beyond the screen, well within a float.
constexpr double kMaxScriptCoordinate = 100000;
// The largest script file read: some hundred thousand lines.
constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

enum class CommandKind {
    Wait,
    Tap,
    Down,
    Move,
    Up,
    Drag,
    KeyBack,
    Cancel,
    Background,
    Foreground,
    Gate,
    Shot,
    Dump
};

// The commands that are the player's input (refused while the game is in the
// background: a phone delivers none then).
bool isInput(CommandKind kind);

struct ScriptCommand {
    CommandKind kind = CommandKind::Wait;
    int line = 0;
    double seconds = 0;    // wait, drag
    ScriptPoint from, to;  // tap/down/move/up use `from`; drag both
    std::string file;      // shot, dump (empty: standard output)
    // gate: the digits to type and submit, or "right" (the answer to the
    // question shown), "wrong" (one more than it) or "close" (the close button).
    std::string answer;
};

// One line. A command, nothing (blank or comment), or an error message
// without the file and line prefix ("unknown command 'tapp'").
struct LineResult {
    std::optional<ScriptCommand> command;
    std::string error;
    bool ok() const { return error.empty(); }
};
LineResult parseScriptLine(const std::string& text, int line);

// Each command of a script in turn, parsed as it is reached, so a long script
// is never held as commands. On the first bad line: false and
// "NAME:LINE: message".
bool forEachCommand(std::istream& in, const std::string& name,
                    const std::function<void(const ScriptCommand&)>& each, std::string& error);
// A whole script as a list.
bool parseScript(std::istream& in, const std::string& name, std::vector<ScriptCommand>& out,
                 std::string& error);
// The text of a script file: "cannot read script 'FILE': REASON" when it
// cannot be read (missing, a folder, not a regular file such as a pipe or
// /dev/zero, larger than kMaxScriptBytes, no permission, a read error).
bool readScript(const std::string& path, std::string& text, std::string& error);
// readScript, then parseScript.
bool loadScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);

const char* commandName(CommandKind kind);

}  // namespace desktop
