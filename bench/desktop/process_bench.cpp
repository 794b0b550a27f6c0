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
// A golden play writes its trace (and settings) as new files: truncating
// the last run's trace would time the file system's flush of it, not the game.
//
// Quote the median of repetitions (--benchmark_repetitions=N
// --benchmark_report_aggregates_only=true).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A file of this benchmark process's own in the system's temporary folder.
std::string scratchFile(const std::string& name) {
    return (fs::temp_directory_path() / ("velmora-bench-process-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// One run of the executable with `args`, its output dropped. The time from
// its start to its exit, or a negative duration when it did not exit with 0.
class Process {
public:
    explicit Process(std::vector<std::string> args) : args_(std::move(args)) {
        args_.insert(args_.begin(), VELMORA_EXE);
        for (std::string& a : args_) argv_.push_back(a.data());
        argv_.push_back(nullptr);
        posix_spawn_file_actions_init(&quiet_);
        posix_spawn_file_actions_addopen(&quiet_, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet_, 2, "/dev/null", O_WRONLY, 0);
    }
    ~Process() { posix_spawn_file_actions_destroy(&quiet_); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    Clock::duration run() {
        const Clock::time_point t0 = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, VELMORA_EXE, &quiet_, nullptr, argv_.data(), environ) != 0)
            return Clock::duration(-1);
        int status = 0;
        waitpid(pid, &status, 0);
        const Clock::duration took = Clock::now() - t0;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took : Clock::duration(-1);
    }

private:
    std::vector<std::string> args_;
    std::vector<char*> argv_;
    posix_spawn_file_actions_t quiet_;
};

double milliseconds(Clock::duration d, benchmark::IterationCount n) {
    return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(n);
}

// The time of the trace's last event, in virtual seconds.
double lastTraceTime(const std::string& trace) {
    std::ifstream in(trace);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    const std::size_t at = last.find("\"t\":");
    return at == std::string::npos ? 0 : std::atof(last.c_str() + at + 4);
}

void GoldenPlayProcess(benchmark::State& state, const std::string& script) {
    const std::string trace = scratchFile("play.jsonl"), settings = scratchFile("play.settings");
    Process play({"--headless", "--script", script, "--seed", "1", "--trace", trace, "--settings", settings});
    Clock::duration wall{};
    for (auto _ : state) {
        fs::remove(trace);
        fs::remove(settings);
        const Clock::duration took = play.run();
        if (took < Clock::duration::zero()) {
            state.SkipWithError(("the script failed: " + script).c_str());
            break;
        }
        wall += took;
    }
    const double played = lastTraceTime(trace);
    const double ms = milliseconds(wall, state.iterations());
    state.counters["wall_ms"] = ms;
    state.counters["virtual_s"] = played;
    state.counters["x_real_time"] = ms > 0 ? played / (ms / 1000) : 0;
    fs::remove(trace);
    fs::remove(settings);
}

void OneFrameProcess(benchmark::State& state) {
    const std::string script = scratchFile("one-frame.txt");
    std::ofstream(script) << "# no command: the launch steps the first frame\n";
    Process help({"--help"});
    Process oneFrame({"--headless", "--script", script});
    Clock::duration helpWall{}, frameWall{};
    for (auto _ : state) {
        const Clock::duration h = help.run(), f = oneFrame.run();
        if (h < Clock::duration::zero() || f < Clock::duration::zero()) {
            state.SkipWithError("velmora --help or the one-frame run failed");
            break;
        }
        helpWall += h;
        frameWall += f;
    }
    const double helpMs = milliseconds(helpWall, state.iterations());
    const double frameMs = milliseconds(frameWall, state.iterations());
    state.counters["help_ms"] = helpMs;
    state.counters["one_frame_ms"] = frameMs;
    state.counters["ratio"] = helpMs > 0 ? frameMs / helpMs : 0;
    fs::remove(script);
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
