// velmora-render: the script driver with --render's pictures (program.h).

#include "driver_shots.h"
#include "program.h"

int main(int argc, char** argv) { return desktop::runProgram(argc, argv, {desktop::sdlShots(), nullptr}); }
