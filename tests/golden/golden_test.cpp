// Golden traces: every script in plays/ is played by the velmora driver
// from launch (--headless --script NAME.txt --seed 1) and must give the
// committed trace NAME.jsonl byte for byte, so any change of the game's
// deterministic behaviour shows as a diff to review. A level's script must
// also open that level, reach its end and leave it for level selection,
// so a trace is never written from a play that went astray.
//
// With VELMORA_UPDATE_GOLDEN=1 in the environment the traces are written
// anew instead of compared (docs/tests.md says when).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scenes/menus/LevelRegistry.h"
#include "tests/support/run_velmora.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDir = GOLDEN_DIR;
const fs::path kOut = GOLDEN_OUT;
constexpr const char* kSeed = "1";
constexpr const char* kScriptExt = ".txt";
constexpr const char* kTraceExt = ".jsonl";

bool updating() {
    const char* v = std::getenv("VELMORA_UPDATE_GOLDEN");
    return v && std::string(v) == "1";
}

using runtest::readFile;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The stems of the files in plays/ with that extension, sorted.
std::vector<std::string> stemsWith(const std::string& ext) {
    std::vector<std::string> stems;
    for (const auto& entry : fs::directory_iterator(kDir)) {
        if (entry.is_regular_file() && entry.path().extension() == ext) stems.push_back(entry.path().stem());
    }
    std::sort(stems.begin(), stems.end());
    return stems;
}

// Plays `script` through the driver, the trace to `trace`.
runtest::RunResult playScript(const fs::path& script, const fs::path& trace) {
    return runtest::run(
        VELMORA_EXE, {"--headless", "--script", script.string(), "--seed", kSeed, "--trace", trace.string()},
        kOut, trace.stem().string());
}

// Where two traces part, with a little of each around it.
std::string firstDifference(const std::string& golden, const std::string& actual) {
    const auto a = linesOf(golden), b = linesOf(actual);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    std::ostringstream s;
    s << "the traces part at line " << i + 1 << " (committed " << a.size() << " lines, now " << b.size()
      << "):\n";
    for (std::size_t k = i; k < std::min(a.size(), i + 3); ++k) s << "  - " << a[k] << "\n";
    for (std::size_t k = i; k < std::min(b.size(), i + 3); ++k) s << "  + " << b[k] << "\n";
    return s.str();
}

// The names of the scenes the trace changed to, in order.
std::vector<std::string> scenesOf(const std::string& trace) {
    const std::string key = "\"event\":\"scene\",\"name\":\"";
    std::vector<std::string> scenes;
    for (const std::string& line : linesOf(trace)) {
        const std::size_t at = line.find(key);
        if (at == std::string::npos) continue;
        const std::size_t from = at + key.size();
        scenes.push_back(line.substr(from, line.find('"', from) - from));
    }
    return scenes;
}

// The level a script named "level<N>" plays, or 0 for any other script.
int levelOf(const std::string& stem) {
    const std::string prefix = "level";
    if (stem.rfind(prefix, 0) != 0 || stem.size() == prefix.size()) return 0;
    const std::string digits = stem.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::atoi(digits.c_str());
}

class GoldenTrace : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenTrace, ThePlayFromLaunchGivesTheCommittedTraceByteForByte) {
    const std::string name = GetParam();
    const fs::path script = kDir / (name + kScriptExt);
    const fs::path golden = kDir / (name + kTraceExt);
    const fs::path actual = kOut / (name + kTraceExt);

    const runtest::RunResult run = playScript(script, actual);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string trace = readFile(actual);

    if (const int level = levelOf(name)) {
        const char* className = levelClassName(level);
        ASSERT_NE(className, nullptr) << name << " names no level";
        const auto scenes = scenesOf(trace);
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), className), scenes.end())
            << name << " never opens " << className;
        // Both ends show the same burst: the overlay's and the free-choice
        // levels' celebration.
        EXPECT_NE(trace.find("\"file\":\"PhaseCompleteParticle.plist\""), std::string::npos)
            << name << " never reaches the level's end";
        ASSERT_FALSE(scenes.empty());
        EXPECT_EQ(scenes.back(), "LevelScreen") << name << " does not leave the level for level selection";
    }

    if (updating()) {
        if (readFile(golden) != trace) {
            std::ofstream(golden, std::ios::binary) << trace;
            std::cout << "rewrote " << golden.string() << "\n";
        }
        return;
    }
    ASSERT_TRUE(fs::exists(golden)) << "no committed trace " << golden.string()
                                    << "; write it with VELMORA_UPDATE_GOLDEN=1 and review it";
    const std::string committed = readFile(golden);
    EXPECT_TRUE(committed == trace) << firstDifference(committed, trace) << "compare: diff "
                                    << golden.string() << " " << actual.string();
}

INSTANTIATE_TEST_SUITE_P(Scripts, GoldenTrace, ::testing::ValuesIn(stemsWith(kScriptExt)),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

TEST(GoldenTraces, EveryBuiltLevelHasAScriptAndEveryTraceItsScript) {
    const LevelEntry* table = levelTable();
    for (std::size_t i = 0; i < levelCount(); ++i) {
        if (!table[i].factory) continue;
        const fs::path script = kDir / ("level" + std::to_string(table[i].whichLevel) + kScriptExt);
        EXPECT_TRUE(fs::exists(script)) << table[i].className << " has no golden script " << script.string();
    }
    for (const std::string& trace : stemsWith(kTraceExt)) {
        EXPECT_TRUE(fs::exists(kDir / (trace + kScriptExt))) << trace << kTraceExt << " has no script";
    }
}

}  // namespace
