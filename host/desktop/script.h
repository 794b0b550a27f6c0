#pragma once
// The driver's script language, one command a line:
//
//   wait SECONDS
//   tap X Y | tap @NAME
//   down X Y | move X Y | up X Y          (also with @NAME)
//   drag X1 Y1 X2 Y2 SECONDS              (also @A @B, or a mix)
//   key back
//   background | foreground
//   shot FILE.png
//   dump [FILE.json]
//
// Coordinates are design points, origin bottom-left. Blank lines are
// skipped, and so is everything from a word that starts with '#'.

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

enum class CommandKind { Wait, Tap, Down, Move, Up, Drag, KeyBack, Background, Foreground, Shot, Dump };

struct ScriptCommand {
    CommandKind kind = CommandKind::Wait;
    int line = 0;
    double seconds = 0;    // wait, drag
    ScriptPoint from, to;  // tap/down/move/up use `from`; drag both
    std::string file;      // shot, dump (empty: standard output)
};

// One line. A command, nothing (blank or comment), or an error message
// without the file and line prefix ("unknown command 'tapp'").
struct LineResult {
    std::optional<ScriptCommand> command;
    std::string error;
    bool ok() const { return error.empty(); }
};
LineResult parseScriptLine(const std::string& text, int line);

// A whole script. On the first bad line: false and "NAME:LINE: message".
bool parseScript(std::istream& in, const std::string& name, std::vector<ScriptCommand>& out,
                 std::string& error);
// Reads the file too: "cannot read script 'FILE'" when it cannot be opened.
bool loadScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);

const char* commandName(CommandKind kind);

}  // namespace desktop
