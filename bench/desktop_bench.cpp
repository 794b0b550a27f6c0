// Desktop host benchmark.
//
// StartToFirstFrame: wall time from starting the `velmora` process to its
// first drawn and presented frame of the title screen (--frames 1, SDL's
// dummy video driver: a software-rendered window, no display needed). The
// frame of each screen is timed in desktop/screens_bench.cpp.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace

BENCHMARK_MAIN();
