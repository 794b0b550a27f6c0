// velmora-window: the game in a window, and the script driver with its
// pictures (program.h).

#include "driver_shots.h"
#include "program.h"
#include "window.h"

int main(int argc, char** argv) {
    return desktop::runProgram(argc, argv, {desktop::sdlShots(), desktop::runWindow});
}
