#pragma once
// Shared by the tests that start the velmora executable as a player would:
// a scratch folder of the test process, whole-file reads, and one run of the
// program with its standard output and error caught in files.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace runtest {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;  // the exit status; -1 when it did not exit normally or could not start
    std::string out, err;
};

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of this test process's own under the system's temporary folder,
// named from `prefix` and the process id, made on first use.
inline fs::path scratchDir(const std::string& prefix) {
    const fs::path d = fs::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
}

// Runs `exe` with `args`; standard output and error go to files in `dir`
// (named after `tag`) and come back in the result.
inline RunResult run(const std::string& exe, std::vector<std::string> args, const fs::path& dir,
                     const std::string& tag) {
    const fs::path out = dir / (tag + ".out"), err = dir / (tag + ".err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    args.insert(args.begin(), exe);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    RunResult r;
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    r.out = readFile(out);
    r.err = readFile(err);
    return r;
}

}  // namespace runtest
