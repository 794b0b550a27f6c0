// velmora: the game in a window, or played by a script on the headless
// backend (--headless --script FILE). Try --help.

#include <iostream>

#include "driver.h"
#include "launch/game_launch.h"
#include "options.h"
#include "paths.h"
#include "window.h"

int main(int argc, char** argv) {
    desktop::Options options;
    std::string error;
    if (!desktop::parseOptions(argc, argv, options, error)) {
        std::cerr << "velmora: " << error << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << desktop::usage();
        return 0;
    }
    std::string assetDir;
    if (!desktop::findAssetDir(options.assets, assetDir, error)) {
        std::cerr << "velmora: " << error << "\n";
        return 2;
    }
    if (options.headless) return desktop::runDriver(options, assetDir, launch::startGame, std::cerr);
    return desktop::runWindow(options, assetDir, std::cerr);
}
