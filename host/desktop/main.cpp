// velmora: the game played by a script on the headless backend (--headless
// --script FILE), and the way in to the window and to --render's pictures,
// which the executables beside it run (program.h). Try --help.

#include "program.h"

int main(int argc, char** argv) { return desktop::runProgram(argc, argv, {}); }
