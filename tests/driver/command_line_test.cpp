// The velmora command line: flags, --help, errors and exit statuses, and the
// script driver run as a program (its trace, errors with line numbers, and
// that the same script and seed give the same trace byte for byte).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "launch/game_launch.h"
#include "options.h"
#include "tests/support/run_velmora.h"

namespace {

namespace fs = std::filesystem;

using runtest::readFile;
using runtest::RunResult;

// Made once for the whole run and shared by the tests, so files need names of their own or must be
// removed before a test relies on their absence.
fs::path tempDir() {
    static const fs::path dir = runtest::scratchDir("velmora-driver");
    return dir;
}

// Runs the velmora executable with `args`, standard output and error to files.
RunResult runVelmora(std::vector<std::string> args) {
    // Numbers the output files run0, run1 and so on, so that two runs in one test do not write
    // over each other.
    static int counter = 0;
    return runtest::run(VELMORA_EXE, std::move(args), tempDir(), "run" + std::to_string(counter++));
}

// The windows started here draw with SDL's dummy video driver and play
// through its dummy sound driver, unless the caller chose others.
const bool kDummyDrivers = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The lambda runs while the file's constants are set up, before main starts a test, and the
    // programs started later inherit the environment. The result only gives the constant something
    // to hold. The final 0 in setenv keeps a value that is already there.
    return true;
}();

fs::path writeScript(const std::string& name, const std::string& text) {
    const fs::path p = tempDir() / name;
    // The unnamed stream closes at the end of this statement, so the text is on disk before any
    // program opens it. A file of the same name is replaced.
    std::ofstream(p) << text;
    return p;
}

// Counts line ends, not lines: "a\nb" gives 1. Expecting 1 of an error message therefore also asks
// that it end with a line break.
std::size_t lineCount(const std::string& s) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n'));
}

// A plain substring search that keeps the order of the text and drops the line breaks, so two
// results can be compared directly.
std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

// Sets (or, with null, removes) environment variables for one scope.
class ScopedEnv {
public:
    // Copies each old value before changing it, because the pointer from getenv may not survive
    // setenv. List a variable once only: the values are put back front to back, and a repeated
    // name would end on its first override.
    ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> vars) {
        for (const auto& [name, value] : vars) {
            const char* old = std::getenv(name);
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            if (value) {
                ::setenv(name, value, 1);
            } else {
                ::unsetenv(name);
            }
        }
    }
    // A variable that was not set before is removed again, which programs can tell apart from one
    // that is set but empty.
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    // Names with their earlier values; nullopt means the variable was not set.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// ---- flags ----------------------------------------------------------------------

TEST(Options, GoodCommandLinesAreAccepted) {
    // --window, --seed, --no-gate and --level each appear both with and without --headless, as
    // they belong to both ways of running.
    const std::vector<std::vector<const char*>> lines = {
        {"velmora"},
        {"velmora", "--window", "600x800", "--mute", "--no-ads"},
        {"velmora", "--ads", "--frames", "10"},
        {"velmora", "--fullscreen", "--seed", "42", "--settings", "/tmp/s"},
        {"velmora", "--headless", "--script", "s.txt", "--trace", "t.jsonl", "--seed", "7", "--render"},
        {"velmora", "--headless", "--script", "s.txt", "--window", "384x512"},
        {"velmora", "--no-gate", "--mute"},
        {"velmora", "--headless", "--script", "s.txt", "--no-gate"},
        {"velmora", "--level", "1", "--verbose"},
        {"velmora", "--headless", "--script", "s.txt", "--level", "8"},
    };
    for (const auto& argv : lines) {
        // Fresh options for each line, so no flag carries over from the one before.
        desktop::Options o;
        std::string error;
        EXPECT_TRUE(desktop::parseOptions(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
    }
}

TEST(Options, ValuesLandInTheirFields) {
    const char* argv[] = {"velmora", "--headless", "--script", "s.txt",
                          "--seed",  "4294967295", "--window", "300x400"};
    desktop::Options o;
    std::string error;
    ASSERT_TRUE(desktop::parseOptions(8, argv, o, error)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    ASSERT_TRUE(o.seed.has_value());
    // The largest value 32 bits can hold, 2^32 - 1; one more is refused in the bad command lines
    // below.
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_EQ(o.windowWidth, 300);
    EXPECT_EQ(o.windowHeight, 400);
    EXPECT_FALSE(o.noGate);
    // No flag can ask for level 0, since the table starts at 1, so 0 is free to mean that no level
    // was chosen.
    EXPECT_EQ(o.level, 0);
    EXPECT_FALSE(o.verbose);
    const char* noGate[] = {"velmora", "--no-gate", "--level", "5", "--verbose"};
    // Parses into the options used above, so only the fields these flags set are checked after it.
    ASSERT_TRUE(desktop::parseOptions(5, noGate, o, error)) << error;
    EXPECT_TRUE(o.noGate);
    EXPECT_EQ(o.level, 5);
    EXPECT_TRUE(o.verbose);
}

TEST(Options, TheAdPlaceholdersShowOnlyWhenAskedForTheLastWordCounting) {
    const struct {
        std::vector<const char*> argv;
        bool ads;
    } cases[] = {
        {{"velmora"}, false},
        {{"velmora", "--ads"}, true},
        {{"velmora", "--no-ads"}, false},
        {{"velmora", "--no-ads", "--ads"}, true},
        {{"velmora", "--ads", "--no-ads"}, false},
    };
    for (const auto& c : cases) {
        desktop::Options o;
        std::string error;
        ASSERT_TRUE(desktop::parseOptions(static_cast<int>(c.argv.size()), c.argv.data(), o, error)) << error;
        EXPECT_EQ(o.ads, c.ads) << c.argv.back();
    }
}

// A command line with the whole text of its error. The text is compared exactly, so a reworded
// message has to be changed here too.
struct BadFlags {
    std::vector<const char*> argv;
    const char* error;
};

TEST(Options, BadCommandLinesGiveOneLineErrors) {
    const BadFlags cases[] = {
        {{"velmora", "--bogus"}, "unknown option '--bogus' (try --help)"},
        {{"velmora", "--seed"}, "--seed needs a value"},
        {{"velmora", "--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not '-1'"},
        {{"velmora", "--seed", "x1"}, "--seed needs a whole number from 0 to 4294967295, not 'x1'"},
        {{"velmora", "--seed", "4294967296"},
         "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
        {{"velmora", "--window", "800"}, "--window needs WIDTHxHEIGHT in pixels (e.g. 600x800), not '800'"},
        {{"velmora", "--window", "0x800"},
         "--window needs WIDTHxHEIGHT in pixels (e.g. 600x800), not '0x800'"},
        {{"velmora", "--headless"}, "--headless needs --script FILE"},
        {{"velmora", "--script", "s.txt"}, "--script needs --headless"},
        {{"velmora", "--render"}, "--render needs --headless"},
        {{"velmora", "--headless", "--script", "s", "--mute"},
         "--fullscreen, --mute, --ads, --no-ads, --frames and --verbose are for the window, not --headless"},
        {{"velmora", "--headless", "--script", "s", "--ads"},
         "--fullscreen, --mute, --ads, --no-ads, --frames and --verbose are for the window, not --headless"},
        {{"velmora", "--headless", "--script", "s", "--verbose"},
         "--fullscreen, --mute, --ads, --no-ads, --frames and --verbose are for the window, not --headless"},
        {{"velmora", "--level"}, "--level needs a value"},
        {{"velmora", "--frames", "0"}, "--frames needs a whole number above 0, not '0'"},
    };
    for (const BadFlags& c : cases) {
        SCOPED_TRACE(c.error);
        desktop::Options o;
        std::string error;
        // Parsing only reports through its result and the error text; printing and the exit status
        // are checked on the executable further down.
        EXPECT_FALSE(desktop::parseOptions(static_cast<int>(c.argv.size()), c.argv.data(), o, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(Options, LevelTakesOnlyANumberOfTheLevelTable) {
    // Both limits come from the level table, so adding a level needs no change in this test.
    const std::string last = std::to_string(launch::lastLevel());
    const std::string past = std::to_string(launch::lastLevel() + 1);
    // Just below the range, just above it, a negative number, a word, a digit with a letter after
    // it, and twenty digits, which are more than 64 bits can hold.
    for (const std::string& bad : {std::string("0"), past, std::string("-1"), std::string("two"),
                                   std::string("3x"), std::string("99999999999999999999")}) {
        SCOPED_TRACE(bad);
        const char* argv[] = {"velmora", "--level", bad.c_str()};
        desktop::Options o;
        std::string error;
        EXPECT_FALSE(desktop::parseOptions(3, argv, o, error));
        EXPECT_EQ(error, "--level needs a level number from 1 to " + last + ", not '" + bad + "'");
    }
    // The last level itself must be accepted, which pins the upper limit as inclusive.
    const char* argv[] = {"velmora", "--level", last.c_str()};
    desktop::Options o;
    std::string error;
    ASSERT_TRUE(desktop::parseOptions(3, argv, o, error)) << error;
    EXPECT_EQ(o.level, launch::lastLevel());
}

// ---- the executable -----------------------------------------------------------------

TEST(Executable, HelpListsEveryFlagAndExitsZero) {
    const RunResult r = runVelmora({"--help"});
    EXPECT_EQ(r.status, 0);
    // Each flag is searched for with its two dashes, so --no-ads in the text does not count as
    // --ads.
    for (const char* flag : {"--window", "--fullscreen", "--mute", "--ads", "--no-ads", "--no-gate",
                             "--frames", "--headless", "--script", "--trace", "--render", "--seed",
                             "--settings", "--assets", "--verbose", "--level", "--help"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST(Executable, ABadFlagGivesOneLineAndStatusTwo) {
    const RunResult r = runVelmora({"--no-such-flag"});
    EXPECT_EQ(r.status, 2);
    // The message from the parser, with the program's name before it and one line break after it.
    // Standard output stays empty, so a caller reading a trace from there gets no stray text.
    EXPECT_EQ(r.err, "velmora: unknown option '--no-such-flag' (try --help)\n");
    EXPECT_TRUE(r.out.empty());
}

TEST(Executable, WithoutADisplayTheWindowSaysHowToRunAndExitsTwo) {
    // The tests run with the dummy video driver; take it and the display away.
    const char* saved[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    // Holds copies of the values, and only of variables that were set; the others simply stay
    // unset afterwards.
    std::vector<std::pair<std::string, std::string>> restore;
    for (const char* name : saved) {
        if (const char* v = std::getenv(name)) restore.emplace_back(name, v);
        ::unsetenv(name);
    }
    // The environment is put back right after this run and before any check, so later tests find
    // the dummy video driver again whatever happens here.
    const RunResult r = runVelmora({"--mute"});
    for (auto& [name, value] : restore) ::setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(lineCount(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos);
    EXPECT_NE(r.err.find("xvfb-run -a scripts/play"), std::string::npos);
    EXPECT_NE(r.err.find("--headless --script FILE"), std::string::npos);
}

TEST(Executable, WithNoSoundDeviceTheWindowSaysSoInOneLineAndPlaysOn) {
    // ALSA asked for a device that no machine has: the open fails everywhere.
    const ScopedEnv env{{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "velmora-no-such-device"}};
    // --frames makes the window close by itself, and a settings file in the scratch folder keeps
    // the run away from the user's own.
    const RunResult r =
        runVelmora({"--frames", "3", "--settings", (tempDir() / "nosound.settings").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(linesWith(r.err, "no sound device").size(), 1u) << r.err;
    // The ALSA library writes its own complaints, which start this way, to standard error; they
    // must not show beside the game's one line.
    EXPECT_TRUE(linesWith(r.err, "ALSA lib").empty()) << r.err;
}

TEST(Executable, TheWindowKeepsItsSettingsUnderTheUsersConfigFolder) {
    const fs::path xdg = tempDir() / "xdg", home = tempDir() / "home";
    // The scratch folder may hold these from before. Starting without them also shows that the
    // program creates the folders it needs.
    fs::remove_all(xdg);
    fs::remove_all(home);
    {
        const ScopedEnv env{{"XDG_CONFIG_HOME", xdg.c_str()}};
        ASSERT_EQ(runVelmora({"--frames", "1", "--mute"}).status, 0);
    }
    // With no file to read this is a first launch, which writes exactly these two keys in this
    // order.
    EXPECT_EQ(readFile(xdg / "velmora" / "settings"), "isFirstTime=true\nSound=true\n");
    {
        // With XDG_CONFIG_HOME gone the folder is .config under HOME, the usual default on Linux,
        // so HOME is pointed at the scratch folder as well.
        const ScopedEnv env{{"XDG_CONFIG_HOME", nullptr}, {"HOME", home.c_str()}};
        ASSERT_EQ(runVelmora({"--frames", "1", "--mute"}).status, 0);
    }
    EXPECT_EQ(readFile(home / ".config" / "velmora" / "settings"), "isFirstTime=true\nSound=true\n");
    // --settings chooses the file; the config folder is left alone.
    const fs::path chosen = tempDir() / "chosen.settings";
    // Both possible places are emptied, so a file found afterwards was written by the run below.
    fs::remove(chosen);
    fs::remove_all(xdg);
    {
        const ScopedEnv env{{"XDG_CONFIG_HOME", xdg.c_str()}};
        ASSERT_EQ(runVelmora({"--frames", "1", "--mute", "--settings", chosen.string()}).status, 0);
    }
    EXPECT_EQ(readFile(chosen), "isFirstTime=true\nSound=true\n");
    EXPECT_FALSE(fs::exists(xdg / "velmora" / "settings"));
}

TEST(Executable, TheWindowReadsASettingsFileWrittenElsewhereAndKeepsItsValues) {
    // Written on another system: a byte-order mark, CRLF, a key of its own.
    const std::string text = "\xEF\xBB\xBFisFirstTime=true\r\nSound=false\r\nLanguage=true\r\n";
    const fs::path file = tempDir() / "crlf.settings";
    std::ofstream(file, std::ios::binary) << text;
    const RunResult r = runVelmora({"--frames", "1", "--mute", "--settings", file.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // Not a first launch, so nothing was written: Sound stays off.
    EXPECT_EQ(readFile(file), text);
    // The path itself contains the word "settings", so any complaint naming the file would be
    // caught as well as one about the foreign key or the line ends.
    EXPECT_TRUE(linesWith(r.err, "settings").empty()) << r.err;
}

TEST(Executable, TheWindowPlaysOnTheDefaultsWhenItsSettingsCannotBeReadAndLeavesThemAlone) {
    const fs::path folder = tempDir() / "folder.settings";
    fs::remove_all(folder);
    // A folder cannot be read as a file by anyone, root included, whereas a file with its
    // permissions taken away would still open for root.
    fs::create_directory(folder);
    const RunResult r = runVelmora({"--frames", "1", "--mute", "--settings", folder.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    // One line naming the path, and status 0: an unreadable settings file is a warning and not a
    // reason to stop.
    EXPECT_EQ(linesWith(r.err, folder.string()).size(), 1u) << r.err;
    EXPECT_TRUE(fs::is_directory(folder));
    // Nothing may be written in the place of settings that could not be read, or the user's own
    // values could be lost.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(Executable, AMalformedScriptLineStopsTheRunWithItsLineNumber) {
    const fs::path script = writeScript("bad.txt", "wait 1\n\ntap 10 10\n# fine so far\n\n\ntapp 3 4\n");
    const RunResult r = runVelmora({"--headless", "--script", script.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, script.string() + ":7: unknown command 'tapp'\n");
}

TEST(Executable, AScriptThatIsAFolderOrCannotBeReadExitsTwoWithOneLine) {
    const fs::path folder = tempDir() / "a-folder.txt";
    fs::create_directories(folder);
    const fs::path missing = tempDir() / "no-such-script.txt";
    struct Case {
        fs::path script;
        std::string why;
    };
    // The reason after the colon is what differs; the rest of the line and the status are the same
    // for both.
    for (const Case& c : {Case{folder, "it is a folder"}, Case{missing, "No such file or directory"}}) {
        const RunResult r = runVelmora({"--headless", "--script", c.script.string()});
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_EQ(r.err, "cannot read script '" + c.script.string() + "': " + c.why + "\n");
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(Executable, AScriptThatIsNoRegularFileOrTooLargeExitsTwoAtOnce) {
    // A pipe with no writer used to hang the run; /dev/zero ate gigabytes.
    const fs::path pipe = tempDir() / "a-pipe.txt";
    // mkfifo fails if the name is already taken, so a pipe left from an earlier run has to go
    // first.
    fs::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Sparse: a size on the disk's books only.
    const fs::path large = tempDir() / "large.txt";
    std::ofstream(large) << "wait 1\n";
    // One byte over the limit, 16777217 in all, so the limit itself is tested and not just some
    // very large size.
    fs::resize_file(large, 16 * 1024 * 1024 + 1);
    struct Case {
        fs::path script;
        std::string why;
    };
    for (const Case& c :
         {Case{pipe, "it is not a regular file"}, Case{"/dev/zero", "it is not a regular file"},
          Case{large, "it is larger than 16 MiB"}}) {
        // Opening a pipe for reading normally waits for a writer, and /dev/zero has no end, so
        // neither can be judged by trying to read it through. If this test hangs, the kind of file
        // is no longer checked first.
        const RunResult r = runVelmora({"--headless", "--script", c.script.string()});
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_EQ(r.err, "cannot read script '" + c.script.string() + "': " + c.why + "\n");
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(Executable, ACoordinatePastTheBoundStopsTheRunWithItsLineNumber) {
    // 3.4e38 still fits in a float, so it is the bound on coordinates that refuses it and not the
    // reading of the number. The two lines before it are good, yet none of the script may run.
    const fs::path script = writeScript("far.txt", "wait 1\ntap 384 512\ntap 3.4e38 3.4e38\n");
    const RunResult r = runVelmora({"--headless", "--script", script.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, script.string() + ":3: coordinate beyond 100000 either way ('3.4e38')\n");
    EXPECT_TRUE(r.out.empty()) << "checked before anything runs: " << r.out;
}

TEST(Executable, AnUnknownNodeNameIsAnErrorWithItsLineNumber) {
    // Whether a node exists depends on the scene at that moment, so this error comes while the
    // script runs. Output is not expected to be empty here, unlike for the errors found
    // beforehand.
    const fs::path script = writeScript("unknown.txt", "wait 0.5\ntap @noSuchNode\nwait 1\n");
    const RunResult r = runVelmora({"--headless", "--script", script.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, script.string() + ":2: no node named 'noSuchNode' in the running scene\n");
}

TEST(Executable, TheTraceIsJsonLinesStartingWithTheTitleScene) {
    const fs::path script = writeScript("title.txt", "wait 0.5\n");
    const fs::path trace = tempDir() / "title.jsonl";
    const RunResult r = runVelmora({"--headless", "--script", script.string(), "--trace", trace.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string t = readFile(trace);
    EXPECT_NE(t.find("\"event\":\"scene\",\"name\":\"MainScreen\""), std::string::npos) << t;
    // The launch's bottom banner reaches the desktop stand-in.
    EXPECT_NE(t.find("\"method\":\"bannerAdBottom\""), std::string::npos) << t;
    // Every Java method the launch looks up must have a binding; a lookup that fails would be
    // traced with this field as false.
    EXPECT_EQ(t.find("\"found\":false"), std::string::npos) << t;
    std::istringstream lines(t);
    for (std::string line; std::getline(lines, line);) {
        // Each line is one whole object that begins with its time. fromTheLoadingScreen() below
        // counts on that when it cuts the time out by position.
        EXPECT_EQ(line.rfind("{\"t\":", 0), 0u) << line;
        EXPECT_EQ(line.back(), '}') << line;
    }
}

TEST(Executable, TheSameScriptAndSeedGiveTheSameTraceByteForByte) {
    for (const char* fixture : {"title_to_level.txt", "level1_play.txt"}) {
        SCOPED_TRACE(fixture);
        const std::string script = std::string(DRIVER_FIXTURES) + "/" + fixture;
        // The two runs write to separate files, and each fixture reuses the names once the earlier
        // traces have been compared.
        const fs::path a = tempDir() / "a.jsonl", b = tempDir() / "b.jsonl";
        const RunResult ra =
            runVelmora({"--headless", "--script", script, "--seed", "11", "--trace", a.string()});
        const RunResult rb =
            runVelmora({"--headless", "--script", script, "--seed", "11", "--trace", b.string()});
        ASSERT_EQ(ra.status, 0) << ra.err;
        ASSERT_EQ(rb.status, 0) << rb.err;
        const std::string ta = readFile(a), tb = readFile(b);
        // Two empty or nearly empty traces would also be equal, so there must be something to
        // compare.
        EXPECT_GT(lineCount(ta), 5u);
        EXPECT_EQ(ta, tb);
    }
}

// A trace's events from its loading screen on, each with its time since the
// loading screen came and the rest of its line.
std::vector<std::string> fromTheLoadingScreen(const std::string& trace) {
    std::vector<std::string> out;
    // Negative until the loading screen has been seen; trace times do not go below 0.
    double start = -1;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t comma = line.find(',');
        // The line opens with five characters, {"t":, and the time runs from there to the first
        // comma. In {"t":2.500,"event" the comma is at 10, so five characters are taken and give
        // 2.5.
        const double t = std::stod(line.substr(5, comma - 5));
        if (start < 0 && line.find("\"event\":\"scene\",\"name\":\"LodingScreen\"") != std::string::npos)
            start = t;
        // Events before the loading screen are dropped, since the two ways of getting there
        // differ. The loading screen's own line is the first one kept, at 0.000.
        if (start < 0) continue;
        char since[32];
        // Three decimals hide the noise of subtracting: 3.1 - 2.5 is a hair over 0.6 as a double
        // but prints as 0.600, so equal delays compare as equal text.
        std::snprintf(since, sizeof since, "%.3f", t - start);
        out.push_back(since + line.substr(comma));
    }
    return out;
}

TEST(Executable, LevelOpensEachLevelThroughTheLoadingScreenAsLevelSelectionDoes) {
    for (int level = 1; level <= launch::lastLevel(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string n = std::to_string(level);
        // Buttons are numbered from 0 and levels from 1, so level 3 is levelButtons[2]. The waits
        // before each tap let the title and then the level selection come up.
        const fs::path chosen = writeScript("chosen" + n + ".txt",
                                            "wait 1\ntap @playButton\nwait 1.5\n"
                                            "tap @levelButtons[" +
                                                std::to_string(level - 1) + "]\nwait 12\n");
        const fs::path opened = writeScript("opened" + n + ".txt", "wait 12\n");
        const fs::path a = tempDir() / ("chosen" + n + ".jsonl"), b = tempDir() / ("opened" + n + ".jsonl");
        const RunResult ra = runVelmora({"--headless", "--script", chosen.string(), "--trace", a.string()});
        const RunResult rb =
            runVelmora({"--headless", "--script", opened.string(), "--level", n, "--trace", b.string()});
        ASSERT_EQ(ra.status, 0) << ra.err;
        ASSERT_EQ(rb.status, 0) << rb.err;
        const std::string ta = readFile(a), tb = readFile(b);
        // The title as the game starts, at once the loading screen, then the level.
        std::vector<std::string> scenes;
        for (const std::string& line : linesWith(tb, "\"event\":\"scene\""))
            scenes.push_back(line.substr(line.find(',')));
        // Exactly three, so neither the level selection nor a second loading screen may appear on
        // the way.
        ASSERT_EQ(scenes.size(), 3u) << tb;
        EXPECT_EQ(scenes[0], ",\"event\":\"scene\",\"name\":\"MainScreen\"}");
        EXPECT_EQ(scenes[1], ",\"event\":\"scene\",\"name\":\"LodingScreen\"}");
        EXPECT_EQ(scenes[2].find("LevelScreen"), std::string::npos) << "the level could not be made: " << tb;
        // From the loading screen on, all is as when its button was chosen:
        // the level, its launch counted, its sounds and calls.
        const std::vector<std::string> fromChosen = fromTheLoadingScreen(ta),
                                       fromOpened = fromTheLoadingScreen(tb);
        ASSERT_GE(fromChosen.size(), 3u) << ta;
        // The two scripts do not end at the same moment after the loading screen, so one trace can
        // run slightly longer. Only the stretch both have is compared.
        const std::size_t common = std::min(fromChosen.size(), fromOpened.size());
        // The opened run may lack at most one of the chosen run's events. Without this limit a
        // trace that broke off early would still match as far as it went.
        EXPECT_GE(common + 1, fromChosen.size());
        EXPECT_EQ(std::vector<std::string>(fromOpened.begin(), fromOpened.begin() + common),
                  std::vector<std::string>(fromChosen.begin(), fromChosen.begin() + common));
    }
}

TEST(Executable, ALevelOutsideTheTableIsOneLineAndStatusTwo) {
    const fs::path script = writeScript("level-bad.txt", "wait 1\n");
    // The 9 is written out, unlike in the options test, so it has to change if the table ever
    // grows to nine levels. The script is a good one, which leaves the level as the only thing to
    // refuse.
    for (const char* bad : {"0", "9", "x", ""}) {
        SCOPED_TRACE(bad);
        const RunResult r = runVelmora({"--headless", "--script", script.string(), "--level", bad});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(lineCount(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find("--level needs a level number from 1 to"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(Executable, TheWindowShowsTheGamesDebugLinesOnlyWithVerbose) {
    // The game's start writes a debug line, as every touch's end does; its
    // warnings (here: a settings file that is a folder) always show.
    const fs::path folder = tempDir() / "settings-folder";
    fs::create_directories(folder);
    // The two runs differ in --verbose alone, so any difference in what they print comes from that
    // flag.
    const RunResult quiet = runVelmora({"--frames", "3", "--settings", folder.string()});
    const RunResult verbose = runVelmora({"--frames", "3", "--settings", folder.string(), "--verbose"});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_TRUE(linesWith(quiet.err, "D/").empty()) << quiet.err;
    // Counted as exactly one, so the line is neither lost nor printed twice.
    EXPECT_EQ(linesWith(verbose.err, "D/main: velmoraMain: creating the application").size(), 1u)
        << verbose.err;
    EXPECT_FALSE(linesWith(quiet.err, "W/").empty()) << quiet.err;
    // The same warnings in the same order: --verbose adds the debug lines and leaves the rest as
    // it was.
    EXPECT_EQ(linesWith(quiet.err, "W/"), linesWith(verbose.err, "W/"));
}

// The field names of one trace line, in order, after "t" and "event".
std::vector<std::string> fieldsOf(const std::string& line, std::string& kind) {
    // The list does begin with "t" and "event"; the caller checks those two by position and
    // compares what follows them.
    std::vector<std::string> keys;
    std::size_t at = 0;
    while ((at = line.find("\":", at)) != std::string::npos) {
        // A key ends where a quote is followed by a colon, and its opening quote is the nearest
        // one before that. In {"t":1 the closing quote is at 3 and the opening one at 1, which
        // gives t. Values must not contain a quote followed by a colon, or they would be taken for
        // keys.
        const std::size_t open = line.rfind('"', at - 1);
        keys.push_back(line.substr(open + 1, at - open - 1));
        at += 2;
    }
    const std::size_t k = line.find("\"event\":\"");
    // The searched text is nine characters long, so the kind starts nine after it and runs to the
    // next quote. A line without an event gives an empty kind.
    kind = k == std::string::npos ? "" : line.substr(k + 9, line.find('"', k + 9) - k - 9);
    return keys;
}

TEST(Executable, EveryScriptCommandDrivesTheGameAndEveryTraceLineCarriesItsKindsFields) {
    const fs::path trace = tempDir() / "all.jsonl";
    // The steps are chosen so that nearly every kind of event turns up: the drag for the
    // particles, the back key for the popup, `gate close` for the gate, and going to the
    // background and back for the paused and resumed sounds. The waits let scenes change first, so
    // removing one can leave a later @name without its node.
    const fs::path script = writeScript("all.txt",
                                        "wait 1\n"
                                        "tap @playButton\n"
                                        "wait 1.5\n"
                                        "down @levelButtons[0]\n"
                                        "wait 0.1\n"
                                        "move @levelButtons[0]\n"
                                        "up @levelButtons[0]\n"
                                        "wait 8\n"
                                        "drag @toolCells[1] 355 543 0.5\n"
                                        "wait 5\n"
                                        "key back\n"
                                        "wait 0.5\n"
                                        // The popup's more-apps button, drawn after the level's own.
                                        "tap @moreAppsButton\n"
                                        "gate close\n"
                                        "wait 0.5\n"
                                        "tap @noButton\n"
                                        "wait 0.5\n"
                                        "background\n"
                                        "wait 0.5\n"
                                        "foreground\n"
                                        "dump\n");
    const RunResult r = runVelmora({"--headless", "--script", script.string(), "--trace", trace.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // The exact fields of each kind, in the order they are written. A new kind of event or a new
    // field has to be entered here, or the test fails on the first line that carries it.
    const std::map<std::string, std::vector<std::string>> kFields = {
        {"scene", {"name"}},
        {"add", {"name"}},
        {"remove", {"name"}},
        {"effect", {"file", "loop"}},
        {"effects_stopped", {}},
        {"effects_paused", {}},
        {"effects_resumed", {}},
        {"music", {"file", "loop"}},
        {"music_paused", {}},
        {"music_resumed", {}},
        {"jni", {"class", "method", "signature", "found"}},
        {"url", {"url"}},
        {"setting", {"key", "value"}},
        {"log", {"text"}},
        {"particles", {"file", "x", "y"}},
        {"gate", {"question", "answer", "outcome", "let_through", "dropped"}},
    };
    std::set<std::string> seen;
    std::istringstream lines(readFile(trace));
    for (std::string line; std::getline(lines, line);) {
        std::string kind;
        std::vector<std::string> keys = fieldsOf(line, kind);
        // Has to stop the test, as the lines below read the first two entries and start a range at
        // the third.
        ASSERT_GE(keys.size(), 2u) << line;
        EXPECT_EQ(keys[0], "t") << line;
        EXPECT_EQ(keys[1], "event") << line;
        const auto expected = kFields.find(kind);
        ASSERT_NE(expected, kFields.end()) << line;
        EXPECT_EQ(std::vector<std::string>(keys.begin() + 2, keys.end()), expected->second) << line;
        // Collects the kinds met, so that the loop after this can tell which ones the script never
        // caused.
        seen.insert(kind);
    }
    for (const auto& [kind, fields] : kFields) {
        if (kind == "url") continue;  // a link needs a finished level
        EXPECT_EQ(seen.count(kind), 1u) << kind;
    }
    const std::string t = readFile(trace);
    // down, move and up on a level button open the loading screen; the drag
    // ends in the completion burst.
    EXPECT_NE(t.find("\"event\":\"scene\",\"name\":\"LodingScreen\""), std::string::npos);
    EXPECT_NE(t.find("\"event\":\"particles\",\"file\":\"Tool_Completion_Particle.plist\""),
              std::string::npos);
    // Two nodes are called moreAppsButton; the tap went to the popup's.
    const std::size_t popup = t.find("\"event\":\"add\",\"name\":\"Exitpopup\"");
    // The searches below start from here, so an earlier call from the level's own button would not
    // count as the popup's.
    ASSERT_NE(popup, std::string::npos);
    EXPECT_NE(t.find("\"method\":\"moreApps\"", popup), std::string::npos);
    EXPECT_NE(t.find("\"event\":\"remove\",\"name\":\"Exitpopup\"", popup), std::string::npos);
    // A dump without a file is one line on standard output.
    EXPECT_EQ(lineCount(r.out), 1u);
    // Searching backwards from position 0 is a test for how the text begins. The root is a scene
    // with no name, and the level is found by name further inside it.
    EXPECT_EQ(r.out.rfind("{\"name\":\"\",\"type\":\"Scene\"", 0), 0u) << r.out.substr(0, 200);
    EXPECT_NE(r.out.find("\"name\":\"Level1_MomCheckUp\""), std::string::npos);
}

TEST(Executable, DumpWritesTheSceneGraphWithNamesAndBoxes) {
    const fs::path json = tempDir() / "graph.json";
    // The path is written into the script itself, as the argument of the dump command.
    const fs::path script = writeScript("dump.txt", "wait 0.1\ndump " + json.string() + "\n");
    const RunResult r =
        runVelmora({"--headless", "--script", script.string(), "--trace", (tempDir() / "d.jsonl").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string d = readFile(json);
    // The file is written with a space after each colon, unlike the one-line dump on standard
    // output, so the two forms need different search texts.
    EXPECT_NE(d.find("\"name\": \"MainScreen\""), std::string::npos) << d.substr(0, 400);
    for (const char* key : {"\"picture\"", "\"position\"", "\"box\"", "\"visible\"", "\"opacity\"",
                            "\"scale\"", "\"rotation\"", "\"tag\"", "\"z\"", "\"actions\"", "\"children\""})
        EXPECT_NE(d.find(key), std::string::npos) << key;
}

TEST(Executable, RenderWritesAShotOfTheTitleScreen) {
    const fs::path png = tempDir() / "title.png";
    const fs::path script = writeScript("shot.txt", "wait 0.2\nshot " + png.string() + "\n");
    // Drawing needs --render along with --headless, and here --window is given too, at half the
    // layout's size.
    const RunResult r = runVelmora({"--headless", "--render", "--script", script.string(), "--trace",
                                    (tempDir() / "s.jsonl").string(), "--window", "384x512"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string bytes = readFile(png);
    // Also keeps the next line in range, since substr throws when its start is past the end.
    ASSERT_GT(bytes.size(), 100u);
    // A PNG file opens with one byte that is not text and then these three letters, hence the
    // start at 1.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

// ---- the executables ---------------------------------------------------------------

// The libraries the loader maps for `exe` before it runs, as ldd lists them.
std::string loadedLibraries(const fs::path& exe) {
    // With this variable set the dynamic loader prints the libraries it maps and ends without
    // running the program. It is set only for this call, as every program started while it lasts
    // would do the same.
    const ScopedEnv env{{"LD_TRACE_LOADED_OBJECTS", "1"}};
    return runtest::run(exe.string(), {}, tempDir(), "libraries-" + exe.filename().string()).out;
}

TEST(Executable, TheDriverLoadsNoSdlItsPicturesNoSoundLibraryAndTheWindowAllOfSdl) {
    // The three executables are looked for side by side in one folder, which is also where the
    // driver expects the other two.
    const fs::path dir = fs::path(VELMORA_EXE).parent_path();
    const std::string driver = loadedLibraries(VELMORA_EXE);
    // The short name matches the whole SDL2 family, while the list below says libSDL2-2.0 so that
    // the image and text libraries cannot stand in for SDL itself.
    EXPECT_EQ(driver.find("libSDL2"), std::string::npos) << driver;
    // FreeType is opened with the first text measured, not at the start.
    EXPECT_EQ(driver.find("libfreetype"), std::string::npos) << driver;
    const std::string render = loadedLibraries(dir / "velmora-render");
    for (const char* lib : {"libSDL2-2.0", "libSDL2_image", "libSDL2_ttf"})
        EXPECT_NE(render.find(lib), std::string::npos) << lib << "\n" << render;
    EXPECT_EQ(render.find("libSDL2_mixer"), std::string::npos) << render;
    EXPECT_NE(loadedLibraries(dir / "velmora-window").find("libSDL2_mixer"), std::string::npos);
}

TEST(Executable, WithoutTheExecutableThatDrawsBesideItRenderAndTheWindowAreOneLineAndStatusTwo) {
    const fs::path alone = tempDir() / "alone";
    fs::create_directories(alone);
    // Puts the driver in a folder without the other two. An old copy is overwritten, so the test
    // never runs yesterday's build.
    fs::copy_file(VELMORA_EXE, alone / "velmora", fs::copy_options::overwrite_existing);
    // The message is expected to name the folder with links resolved, which matters where the
    // scratch folder is reached through one.
    const std::string exe = (alone / "velmora").string(), dir = fs::canonical(alone).string();
    const fs::path script = writeScript("alone.txt", "wait 0.1\n");
    const struct {
        std::vector<std::string> args;
        const char* missing;
    } cases[] = {{{"--headless", "--render", "--script", script.string()}, "velmora-render"},
                 {{"--frames", "1", "--mute"}, "velmora-window"}};
    for (const auto& c : cases) {
        const RunResult r = runtest::run(exe, c.args, tempDir(), "alone");
        // A program that cannot be started gives the same status as a bad command line, and the
        // message names the full path that was tried.
        EXPECT_EQ(r.status, 2) << c.missing;
        EXPECT_EQ(r.err,
                  "velmora: cannot start '" + dir + "/" + c.missing + "': No such file or directory\n");
    }
    // What it runs itself, it still runs.
    const RunResult played =
        runtest::run(exe, {"--headless", "--script", script.string()}, tempDir(), "alone");
    EXPECT_EQ(played.status, 0) << played.err;
    // With no --trace file the events go to standard output. Seeing the title scene there shows
    // that the game really ran from the lone copy.
    EXPECT_NE(played.out.find("\"scene\",\"name\":\"MainScreen\""), std::string::npos) << played.out;
}

}  // namespace
