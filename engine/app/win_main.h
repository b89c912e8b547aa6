// The game's entry function: start-up, frame loop and shut-down. Returns the
// program's exit code (0 in every case, as the game always did).
#pragma once

int GameMain(int argc, char** argv);
