// Minimal ending state: until the victims list and the endings exist, the state
// that follows the victims list is plain state, the main menu (3) by default.
#include "engine/imports/screens.h"

namespace {
int g_endingState = 3;
}

int GetEndingState() { return g_endingState; }
void SetEndingStateForTest(int state) { g_endingState = state; }
