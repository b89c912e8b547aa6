// Minimal stand-in for the tutorial's active state until the tutorial screen
// exists: the tutorial runs while the player car has CarModel 75 and the flag set.
#include "engine/imports/entities.h"
#include "engine/imports/screens.h"

namespace {
bool g_tutorialActive = false;
}  // namespace

bool IsTutorialActive() { return g_tutorialActive && GetPlayerCarModel() == 75; }
void SetTutorialActiveForTest(bool active) { g_tutorialActive = active; }

// The tutorial's state is not built yet, so its save section holds no fields.
void SerializeTutorial() {}
