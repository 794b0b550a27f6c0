#pragma once
// Runs of the `velmora` executable as whole processes, timed from start to
// exit, for the benchmarks that measure a headless run as the tests and tools
// start it.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace benchrun {

using Clock = std::chrono::steady_clock;

// A file of this benchmark process's own in the system's temporary folder,
// removed with the object.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& name)
        : path((std::filesystem::temp_directory_path() /
                ("velmora-bench-" + std::to_string(::getpid()) + "-" + name))
                   .string()) {}
    ~ScratchFile() { std::filesystem::remove(path); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string path;
};

// One run of the executable with `args`, its output dropped.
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

    // The time from its start to its exit; nothing when it could not start
    // or did not exit with 0.
    std::optional<Clock::duration> run() {
        const Clock::time_point t0 = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, VELMORA_EXE, &quiet_, nullptr, argv_.data(), environ) != 0) return std::nullopt;
        int status = 0;
        waitpid(pid, &status, 0);
        const Clock::duration took = Clock::now() - t0;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        return took;
    }

private:
    std::vector<std::string> args_;
    std::vector<char*> argv_;
    posix_spawn_file_actions_t quiet_;
};

// `velmora --headless` playing a script with seed 1, its trace and settings
// written as new files at each run: truncating the last run's trace would
// time the file system's flush of it, not the game, and the settings start
// afresh as on a first launch.
class Play {
public:
    Play(const std::string& script, std::string trace, std::string settings)
        : trace_(std::move(trace)),
          settings_(std::move(settings)),
          process_({"--headless", "--script", script, "--seed", "1", "--trace", trace_, "--settings",
                    settings_}) {}

    std::optional<Clock::duration> run() {
        std::filesystem::remove(trace_);
        std::filesystem::remove(settings_);
        return process_.run();
    }

private:
    std::string trace_, settings_;
    Process process_;
};

// The time of the trace's last event, in virtual seconds.
inline double lastTraceTime(const std::string& trace) {
    std::ifstream in(trace);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    const std::size_t at = last.find("\"t\":");
    return at == std::string::npos ? 0 : std::atof(last.c_str() + at + 4);
}

}  // namespace benchrun
