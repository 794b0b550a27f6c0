// Desktop host benchmarks.
//
// StartToFirstFrame: wall time from starting the `velmora` process to its
// first drawn and presented frame of the title screen (--frames 1, SDL's
// dummy video driver: a software-rendered window, no display needed).
//
// DrawFrame/<screen>: CPU time of one drawn frame of a screen with the
// software renderer at 768 x 1024, the scene as the game left it after a
// scripted play (level 1 is caught during its completion burst; the two
// choose levels, the screens with the most nodes, as they open; the
// kitchen mid-soup, its stove lit, the pan full and a plate tipping).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ApplicationShell.h"
#include "app/EntryHook.h"
#include "engine/headless.h"
#include "offscreen.h"

extern char** environ;

namespace {

void StartToFirstFrame(benchmark::State& state) {
    const std::string settings = (std::filesystem::temp_directory_path() / "velmora-bench-settings").string();
    std::vector<std::string> args = {VELMORA_EXE, "--frames", "1", "--mute", "--settings", settings};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, VELMORA_EXE, &quiet, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start velmora");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("velmora --frames 1 failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

enum Screen { kTitle, kLevelSelection, kLevel1Burst, kRoomDecoration, kDressup, kKitchenSoup };

// The kitchen's soup from its tile to the fourth plate of vegetables, which
// is caught as it tips into the pan: each prop dragged onto the drop zone
// once the one before has done its work.
void playSoupToTheFourthPlate(engine::headless::Harness& h) {
    h.tap(h.centreOf("pageDownArrow"));
    h.advance(0.5);
    h.tap(h.centreOf("dishTiles[4]"));
    h.advance(1.2);
    h.tap(h.centreOf("burnerKnobs[0]"));
    h.advance(1.0);
    // Water, flour, oil, the spatula, three plates; then the seconds each
    // takes until the next prop has come.
    const struct {
        const char* prop;
        double takes;
    } props[] = {{"kitchenItems[2]", 3.0}, {"kitchenItems[3]", 2.5}, {"kitchenItems[4]", 3.0},
                 {"kitchenItems[5]", 7.0}, {"kitchenItems[6]", 3.5}, {"kitchenItems[7]", 3.5},
                 {"kitchenItems[8]", 3.5}, {"kitchenItems[9]", 0.3}};
    for (const auto& p : props) {
        h.drag(h.centreOf(p.prop), h.centreOf("targetMarker"), 0.5);
        h.advance(p.takes);
    }
}

void DrawFrame(benchmark::State& state) {
    engine::headless::Harness h;
    velmoraMain();
    h.launch(*currentShell());
    h.advance(1.0);
    const auto screen = static_cast<Screen>(state.range(0));
    if (screen != kTitle) {
        h.tap(h.centreOf("playButton"));
        h.advance(1.5);
    }
    // The level button, then the loading screen's 5 s.
    const char* level = screen == kLevel1Burst      ? "levelButtons[0]"
                        : screen == kKitchenSoup    ? "levelButtons[1]"
                        : screen == kRoomDecoration ? "levelButtons[2]"
                        : screen == kDressup        ? "levelButtons[7]"
                                                    : nullptr;
    if (level) {
        h.tap(h.centreOf(level));
        h.advance(8.0);
    }
    if (screen == kLevel1Burst) {
        h.drag(h.centreOf("toolCells[1]"), {355, 543}, 0.5);
        h.advance(3.8);  // the completion burst is under way
    }
    if (screen == kKitchenSoup) {
        playSoupToTheFourthPlate(h);
        engine::Node* veg = h.find("panVeg[9]");  // the third plate's last piece
        if (!veg || !veg->isVisible()) {
            state.SkipWithError("the soup did not reach its fourth plate");
            return;
        }
    }
    desktop::OffscreenCanvas canvas(768, 1024);
    if (!canvas.ok()) {
        state.SkipWithError(canvas.error().c_str());
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    canvas.draw(scene);  // textures made once, as in the window
    for (auto _ : state) canvas.draw(scene);
}
BENCHMARK(DrawFrame)
    ->Arg(kTitle)
    ->Arg(kLevelSelection)
    ->Arg(kLevel1Burst)
    ->Arg(kRoomDecoration)
    ->Arg(kDressup)
    ->Arg(kKitchenSoup)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
