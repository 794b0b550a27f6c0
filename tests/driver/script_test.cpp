// The driver's script language: which lines are commands, what they carry,
// and the one-line errors for lines that are not.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "script.h"

using desktop::CommandKind;
using desktop::parseScript;
using desktop::parseScriptLine;
using desktop::ScriptCommand;

namespace {

// One row of the good-line table: a script line and what its command must hold. Values the command
// has no use for are expected empty or 0, so a value that lands in the wrong place fails too. For
// example "drag @a 30 40 2" expects from named "a" at 0,0, to unnamed at 30,40, and 2 seconds.
// There is no field for a gate's answer, so gate lines have their own test below.
struct GoodLine {
    const char* text;
    CommandKind kind;
    // The length of a wait or a drag; 0 for the other commands in the table. The limit of 86400 is
    // itself accepted.
    double seconds;
    // The name as parsed, without its '@'. A point has either a name or coordinates: a named one
    // leaves x and y at 0, a numeric one leaves the name empty.
    const char* fromName;
    float fromX, fromY;
    // The second point, which only drag rows fill in.
    const char* toName;
    float toX, toY;
    // Given by shot and, if it likes, by dump; a bare "dump" is good and leaves this empty.
    const char* file;
};

// clang-format off
const GoodLine kGood[] = {
    // text                                   kind                      s     from            to               file
    {"wait 2.5",                              CommandKind::Wait,        2.5,  "", 0, 0,       "", 0, 0,        ""},
    {"wait 0",                                CommandKind::Wait,        0,    "", 0, 0,       "", 0, 0,        ""},
    {"  wait   1e-1  ",                       CommandKind::Wait,        0.1,  "", 0, 0,       "", 0, 0,        ""},
    {"tap 384 512",                           CommandKind::Tap,         0,    "", 384, 512,   "", 0, 0,        ""},
    {"tap -3.5 1024.25",                      CommandKind::Tap,         0,    "", -3.5f, 1024.25f, "", 0, 0,   ""},
    {"tap @levelButtons[0]",                  CommandKind::Tap,         0,    "levelButtons[0]", 0, 0, "", 0, 0, ""},
    {"down 10 20",                            CommandKind::Down,        0,    "", 10, 20,     "", 0, 0,        ""},
    {"move @toolCells[1]",                    CommandKind::Move,        0,    "toolCells[1]", 0, 0, "", 0, 0,  ""},
    {"up 1 2",                                CommandKind::Up,          0,    "", 1, 2,       "", 0, 0,        ""},
    {"drag 1 2 3 4 0.5",                      CommandKind::Drag,        0.5,  "", 1, 2,       "", 3, 4,        ""},
    {"drag @a @b 1",                          CommandKind::Drag,        1,    "a", 0, 0,      "b", 0, 0,       ""},
    {"drag @a 30 40 2",                       CommandKind::Drag,        2,    "a", 0, 0,      "", 30, 40,      ""},
    {"drag 5 6 @b 0",                         CommandKind::Drag,        0,    "", 5, 6,       "b", 0, 0,       ""},
    {"key back",                              CommandKind::KeyBack,     0,    "", 0, 0,       "", 0, 0,        ""},
    {"cancel",                                CommandKind::Cancel,      0,    "", 0, 0,       "", 0, 0,        ""},
    {"wait 86400",                            CommandKind::Wait,        86400, "", 0, 0,      "", 0, 0,        ""},
    {"drag 1 2 3 4 86400",                    CommandKind::Drag,        86400, "", 1, 2,      "", 3, 4,        ""},
    {"background",                            CommandKind::Background,  0,    "", 0, 0,       "", 0, 0,        ""},
    {"foreground",                            CommandKind::Foreground,  0,    "", 0, 0,       "", 0, 0,        ""},
    {"shot out/title.png",                    CommandKind::Shot,        0,    "", 0, 0,       "", 0, 0,        "out/title.png"},
    {"dump",                                  CommandKind::Dump,        0,    "", 0, 0,       "", 0, 0,        ""},
    {"dump graph.json",                       CommandKind::Dump,        0,    "", 0, 0,       "", 0, 0,        "graph.json"},
    {"tap 1 2 # the play button",             CommandKind::Tap,         0,    "", 1, 2,       "", 0, 0,        ""},
    {"tap 100000 -100000",                    CommandKind::Tap,         0,    "", 100000, -100000, "", 0, 0,   ""},
};
// clang-format on

TEST(ScriptLine, EachGoodLineGivesItsCommandAndValues) {
    for (const GoodLine& g : kGood) {
        SCOPED_TRACE(g.text);
        // The 7 is arbitrary: the parser sees a single line and can't know its place in a script,
        // so the caller passes the number and the command must carry it.
        const desktop::LineResult r = parseScriptLine(g.text, 7);
        ASSERT_TRUE(r.ok()) << r.error;
        // Must stop the test here on failure, because the next line dereferences the optional. The
        // rows after a failing one are then not tried.
        ASSERT_TRUE(r.command.has_value());
        const ScriptCommand& c = *r.command;
        EXPECT_EQ(c.kind, g.kind);
        EXPECT_EQ(c.line, 7);
        // Compared with a few units of rounding allowed, as seconds are doubles and the
        // coordinates below are floats.
        EXPECT_DOUBLE_EQ(c.seconds, g.seconds);
        EXPECT_EQ(c.from.name, g.fromName);
        EXPECT_FLOAT_EQ(c.from.at.x, g.fromX);
        EXPECT_FLOAT_EQ(c.from.at.y, g.fromY);
        EXPECT_EQ(c.to.name, g.toName);
        EXPECT_FLOAT_EQ(c.to.at.x, g.toX);
        EXPECT_FLOAT_EQ(c.to.at.y, g.toY);
        EXPECT_EQ(c.file, g.file);
    }
}

// A line has three outcomes: a command, an error, or neither. Blank and comment lines are the
// third, so a caller must look at the command as well as at ok() before using it.
TEST(ScriptLine, BlankAndCommentLinesAreNoCommand) {
    for (const char* text : {"", "   ", "\t", "# a comment", "   # indented comment"}) {
        SCOPED_TRACE(text);
        const desktop::LineResult r = parseScriptLine(text, 1);
        EXPECT_TRUE(r.ok());
        EXPECT_FALSE(r.command.has_value());
    }
}

// A refused line and its whole error text, without file or line number, which parseScript puts in
// front. Rows sit just past the limits the good table reaches: 86400 seconds passes there and
// 86400.5 fails here, likewise 100000 and 100000.5 for a coordinate. With several words too many,
// the first is named: "cancel 1 2" complains of '1'.
struct BadLine {
    const char* text;
    const char* error;
};

// clang-format off
const BadLine kBad[] = {
    {"tapp 1 2",            "unknown command 'tapp'"},
    {"Wait 1",              "unknown command 'Wait'"},
    {"wait",                "'wait' needs SECONDS"},
    {"wait soon",           "bad number 'soon'"},
    {"wait -1",             "seconds cannot be negative ('-1')"},
    {"wait 1 2",            "too many words for 'wait': '2'"},
    {"wait nan",            "bad number 'nan'"},
    {"wait inf",            "bad number 'inf'"},
    {"wait 86400.5",        "seconds above 86400 (24 virtual hours) ('86400.5')"},
    {"wait 1e300",          "seconds above 86400 (24 virtual hours) ('1e300')"},
    {"drag 1 2 3 4 1e9",    "seconds above 86400 (24 virtual hours) ('1e9')"},
    {"cancel 1 2",          "too many words for 'cancel': '1'"},
    {"tap",                 "'tap' needs X Y or @NAME"},
    {"tap 1",               "'tap' needs X Y or @NAME"},
    {"tap x 2",             "bad number 'x'"},
    {"tap 1 2y",            "bad number '2y'"},
    {"tap @",               "'@' needs a node name"},
    {"tap 1 2 3",           "too many words for 'tap': '3'"},
    {"tap @a @b",           "too many words for 'tap': '@b'"},
    // Past a float's range these were infinities the levels logged as nan.
    {"tap 3.4e38 3.4e38",   "coordinate beyond 100000 either way ('3.4e38')"},
    {"tap 1 -1e39",         "coordinate beyond 100000 either way ('-1e39')"},
    {"move 100000.5 0",     "coordinate beyond 100000 either way ('100000.5')"},
    {"drag 0 0 5 2e5 1",    "coordinate beyond 100000 either way ('2e5')"},
    {"down",                "'down' needs X Y or @NAME"},
    {"drag 1 2 3 4",        "'drag' needs SECONDS after its two points"},
    {"drag 1 2 3",          "'drag' needs X1 Y1 X2 Y2 SECONDS (points may be @NAME)"},
    {"drag @a @b soon",     "bad number 'soon'"},
    {"key",                 "'key' needs a key name: back"},
    {"key home",            "unknown key 'home' (only 'back')"},
    {"background now",      "too many words for 'background': 'now'"},
    {"shot",                "'shot' needs FILE.png"},
    {"shot title.jpg",      "'shot' needs FILE.png"},
    {"dump a.json b.json",  "too many words for 'dump': 'b.json'"},
    {"gate",                "'gate' needs an answer: NUMBER, right, wrong or close"},
    {"gate 1234",           "'gate' needs a number of one to three digits, right, wrong or close, not '1234'"},
    {"gate -5",             "'gate' needs a number of one to three digits, right, wrong or close, not '-5'"},
    {"gate 5.0",            "'gate' needs a number of one to three digits, right, wrong or close, not '5.0'"},
    {"gate Right",          "'gate' needs a number of one to three digits, right, wrong or close, not 'Right'"},
    {"gate right now",      "too many words for 'gate': 'now'"},
};
// clang-format on

TEST(ScriptLine, AGateLineCarriesItsAnswerAndIsThePlayersInput) {
    // The answer stays text, so "07" must come back with its zero and not as 7. Numbers of one,
    // two and three digits are tried, then the three words.
    for (const char* answer : {"56", "9", "07", "190", "right", "wrong", "close"}) {
        const desktop::LineResult r = parseScriptLine(std::string("gate ") + answer, 4);
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_TRUE(r.command.has_value());
        EXPECT_EQ(r.command->kind, CommandKind::Gate);
        EXPECT_EQ(r.command->answer, answer);
    }
    // Gate must count as input, as the test's name says, and not just parse.
    EXPECT_TRUE(desktop::isInput(CommandKind::Gate));
}

// A refused line must give no command at all, and its error must match to the letter, so rewording
// a message in the parser means changing the table too.
TEST(ScriptLine, EachBadLineGivesItsOneLineError) {
    for (const BadLine& b : kBad) {
        SCOPED_TRACE(b.text);
        const desktop::LineResult r = parseScriptLine(b.text, 3);
        EXPECT_FALSE(r.command.has_value());
        EXPECT_EQ(r.error, b.error);
    }
}

TEST(Script, AWholeScriptKeepsCommandsInOrderWithTheirLineNumbers) {
    std::istringstream in("# title\n\nwait 1\ntap @playButton\n  \ndrag 1 2 3 4 0.5\n");
    std::vector<ScriptCommand> out;
    std::string error;
    ASSERT_TRUE(parseScript(in, "play.txt", out, error)) << error;
    // Stops the test before out[0] to out[2] are read from a shorter vector.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, CommandKind::Wait);
    EXPECT_EQ(out[0].line, 3);
    EXPECT_EQ(out[1].kind, CommandKind::Tap);
    EXPECT_EQ(out[1].line, 4);
    EXPECT_EQ(out[2].kind, CommandKind::Drag);
    EXPECT_EQ(out[2].line, 6);
}

TEST(Script, TheFirstBadLineStopsParsingWithFileAndLine) {
    std::istringstream in("wait 1\ntap 1 2\n\n\n\n\ntapp 3 4\nbogus\n");
    std::vector<ScriptCommand> out;
    std::string error;
    EXPECT_FALSE(parseScript(in, "script.txt", out, error));
    // Only the first bad line is reported: "bogus" must not show up. The prefix is the name given
    // to parseScript, then the line number counted from 1.
    EXPECT_EQ(error, "script.txt:7: unknown command 'tapp'");
}

TEST(Script, AMissingFileIsNamedInTheError) {
    std::vector<ScriptCommand> out;
    std::string error;
    EXPECT_FALSE(desktop::loadScript("/nonexistent/velmora/script.txt", out, error));
    // The end of the message is the system's own text for a file that does not exist, so it
    // depends on the platform's wording.
    EXPECT_EQ(error, "cannot read script '/nonexistent/velmora/script.txt': No such file or directory");
}

// A folder exists, so the missing-file error does not fit it; on Linux a stream may even open one
// and fail only when reading. It must be refused with its own message and not pass as an empty
// script.
TEST(Script, AFolderIsNoScript) {
    std::vector<ScriptCommand> out;
    std::string error;
    // The temporary folder is there on any usual machine, but its path varies, so the expected
    // error is built from it.
    const std::string folder = std::filesystem::temp_directory_path().string();
    EXPECT_FALSE(desktop::loadScript(folder, out, error));
    EXPECT_EQ(error, "cannot read script '" + folder + "': it is a folder");
}

}  // namespace
