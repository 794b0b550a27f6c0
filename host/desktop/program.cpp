/*
 * Turns a command line into one run and its exit status. The options are parsed first, then help
 * is answered, then the asset folder is found, and only then does the run go to the driver, to the
 * window or, through handOver, to a neighbouring executable that replaces this process.
 */
#include "program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "launch/game_launch.h"
#include "paths.h"

namespace desktop {
namespace {

// Runs `name`, beside this executable, in this process with the same
// arguments. Returns only when it could not: exit status 2, said why.
int handOver(const char* name, char** argv, std::ostream& err) {
    const std::string exe = executableDir() + "/" + name;
    ::execv(exe.c_str(), argv);
    err << "velmora: cannot start '" << exe << "': " << std::strerror(errno) << "\n";
    return 2;
}

}  // namespace

int runProgram(int argc, char** argv, const Program& here) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::cerr << "velmora: " << error << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << usage();
        return 0;
    }
    std::string assetDir;
    if (!findAssetDir(options.assets, assetDir, error)) {
        std::cerr << "velmora: " << error << "\n";
        return 2;
    }
    // Tested before the plain headless case, which would otherwise take a --render run with no
    // shots maker to give it.
    if (options.headless && options.render && !here.shots) return handOver("velmora-render", argv, std::cerr);
    if (options.headless) return runDriver(options, assetDir, launch::startGame, std::cerr, here.shots);
    if (!here.window) return handOver("velmora-window", argv, std::cerr);
    return here.window(options, assetDir, std::cerr);
}

}  // namespace desktop
