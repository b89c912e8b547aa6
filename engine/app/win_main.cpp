// Placeholder entry until the application shell lands: opens nothing, exits 0.
#include "engine/app/win_main.h"

int GameMain(int, char**) { return 0; }
