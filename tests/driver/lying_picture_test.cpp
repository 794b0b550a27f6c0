// A picture whose chunk claims more bytes than its file holds, put in as the
// title's background: the window, the driver and the driver's --render all
// start, show the placeholder and say so once. Left to the decoder such a
// file loops for ever (writing a libpng warning each round), so a fault here
// is this program's short timeout (tests/driver/CMakeLists.txt); the runs
// started here are held to a few seconds of processor time as well, so that
// a hung one cannot outlive the test.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/run_velmora.h"

namespace {

namespace fs = std::filesystem;

const fs::path kLyingPicture = fs::path(VELMORA_SOURCE_DIR) / "tests/engine/fixtures/lying_chunk.png";
constexpr const char* kTitleBackground = "ms_bg.png";

fs::path scratch() {
    static const fs::path dir = runtest::scratchDir("velmora-lying-picture");
    return dir;
}

// The game's assets with the title's background swapped for the lying file.
fs::path lyingAssets() {
    static const fs::path dir = [] {
        const fs::path d = scratch() / "assets";
        fs::remove_all(d);
        fs::create_directories(d);
        for (const fs::directory_entry& e : fs::directory_iterator(fs::path(VELMORA_SOURCE_DIR) / "assets"))
            if (e.path().filename() != kTitleBackground)
                fs::create_symlink(e.path(), d / e.path().filename());
        fs::copy_file(kLyingPicture, d / kTitleBackground);
        return d;
    }();
    return dir;
}

runtest::RunResult runVelmora(std::vector<std::string> args, const std::string& tag) {
    // Inherited by the run: a decoder that never returns is stopped by its
    // processor time (and a flood of warnings by the size of its files).
    static const bool limited = [] {
        const rlimit cpu{20, 25}, file{64 << 20, 64 << 20};
        return ::setrlimit(RLIMIT_CPU, &cpu) == 0 && ::setrlimit(RLIMIT_FSIZE, &file) == 0;
    }();
    EXPECT_TRUE(limited);
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    args.insert(args.end(), {"--assets", lyingAssets().string()});
    return runtest::run(VELMORA_EXE, std::move(args), scratch(), tag);
}

std::size_t linesNaming(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
    return n;
}

TEST(LyingPicture, TheWindowStartsOnThePlaceholderWithOneLine) {
    const runtest::RunResult r = runVelmora(
        {"--frames", "3", "--mute", "--settings", (scratch() / "window.settings").string()}, "window");
    EXPECT_EQ(r.status, 0) << r.err.substr(0, 2000);
    EXPECT_EQ(linesNaming(r.err, kTitleBackground), 1u) << r.err.substr(0, 2000);
    EXPECT_EQ(linesNaming(r.err, "libpng"), 0u) << r.err.substr(0, 2000);
}

TEST(LyingPicture, TheDriverWithAndWithoutPicturesPlaysOnThePlaceholderWithOneLine) {
    const fs::path script = scratch() / "title.txt", shot = scratch() / "title.png";
    std::ofstream(script) << "wait 1\nshot " << shot.string() << "\n";
    struct Case {
        const char* what;
        std::vector<std::string> flags;
    };
    const Case cases[] = {{"sizes only", {}}, {"--render", {"--render"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(shot);
        std::vector<std::string> args = {"--headless", "--script", script.string()};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        const runtest::RunResult r = runVelmora(args, c.flags.empty() ? "driver" : "render");
        EXPECT_EQ(r.status, 0) << r.err.substr(0, 2000);
        // The log line is in the trace, once.
        EXPECT_EQ(linesNaming(r.out, std::string("cannot read picture \\\"") + kTitleBackground), 1u)
            << r.out.substr(0, 2000);
        EXPECT_EQ(linesNaming(r.err, "libpng"), 0u) << r.err.substr(0, 2000);
        EXPECT_EQ(fs::exists(shot), !c.flags.empty());
    }
}

}  // namespace
