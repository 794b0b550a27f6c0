// What a headless run costs as a whole process, from its start to its exit,
// as the tests and tools start it.
//
// GoldenPlayProcess/<script>: `velmora --headless --script` playing a golden
// script (tests/golden/plays/level<N>.txt, seed 1, the trace to a file);
// "x_real_time" is the virtual time the play covers over its wall time. The
// scripts are found when the benchmark runs, so a new level's script is a
// new row.
//
// OneFrameProcess: the game launched on the headless backend and stepped its
// first frame (a script of no command, the trace on standard output), timed
// in the same iteration as `velmora --help`, the same executable doing
// nothing; "ratio" is the run over --help, the cost of the game's start
// above the process's own. Both write to a discarded standard output.
//
// Quote the median of repetitions (--benchmark_repetitions=N
// --benchmark_report_aggregates_only=true).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "process_runs.h"

namespace {

namespace fs = std::filesystem;
using benchrun::Clock;
using benchrun::lastTraceTime;
using benchrun::Play;
using benchrun::Process;
using benchrun::ScratchFile;

double milliseconds(Clock::duration d, benchmark::IterationCount n) {
    return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(n);
}

void GoldenPlayProcess(benchmark::State& state, const std::string& script) {
    const ScratchFile trace("play.jsonl"), settings("play.settings");
    Play play(script, trace.path, settings.path);
    Clock::duration wall{};
    for (auto _ : state) {
        const std::optional<Clock::duration> took = play.run();
        if (!took) {
            state.SkipWithError(("the script failed: " + script).c_str());
            break;
        }
        wall += *took;
    }
    const double played = lastTraceTime(trace.path);
    const double ms = milliseconds(wall, state.iterations());
    state.counters["wall_ms"] = ms;
    state.counters["virtual_s"] = played;
    state.counters["x_real_time"] = ms > 0 ? played / (ms / 1000) : 0;
}

void OneFrameProcess(benchmark::State& state) {
    const ScratchFile script("one-frame.txt");
    std::ofstream(script.path) << "# no command: the launch steps the first frame\n";
    Process help({"--help"});
    Process oneFrame({"--headless", "--script", script.path});
    Clock::duration helpWall{}, frameWall{};
    for (auto _ : state) {
        const std::optional<Clock::duration> h = help.run(), f = oneFrame.run();
        if (!h || !f) {
            state.SkipWithError("velmora --help or the one-frame run failed");
            break;
        }
        helpWall += *h;
        frameWall += *f;
    }
    const double helpMs = milliseconds(helpWall, state.iterations());
    const double frameMs = milliseconds(frameWall, state.iterations());
    state.counters["help_ms"] = helpMs;
    state.counters["one_frame_ms"] = frameMs;
    state.counters["ratio"] = helpMs > 0 ? frameMs / helpMs : 0;
}

// The golden scripts, level1.txt before level10.txt.
std::vector<fs::path> goldenScripts() {
    std::vector<fs::path> scripts;
    for (const fs::directory_entry& e : fs::directory_iterator(VELMORA_GOLDEN_DIR))
        if (e.path().extension() == ".txt") scripts.push_back(e.path());
    std::sort(scripts.begin(), scripts.end(), [](const fs::path& a, const fs::path& b) {
        const std::string x = a.stem().string(), y = b.stem().string();
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    return scripts;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("OneFrameProcess", OneFrameProcess)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(40);
    for (const fs::path& script : goldenScripts())
        benchmark::RegisterBenchmark(("GoldenPlayProcess/" + script.stem().string()).c_str(),
                                     GoldenPlayProcess, script.string())
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
