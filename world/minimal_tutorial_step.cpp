// Minimal tutorial step of the driving draw: nothing to show yet.
#include "world/tutorial_step.h"

void UpdateTutorial() {}
