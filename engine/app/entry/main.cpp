// Program entry: hands the command line to the game's entry function.
#include "engine/app/win_main.h"

int main(int argc, char** argv) { return GameMain(argc, argv); }
