// Minimal stand-in for the tutorial's active state until the tutorial screen
// exists: the tutorial runs while the player car has CarModel 75 and the flag set.
#include "engine/imports/entities.h"
#include "engine/imports/screens.h"
#include "entities/neighbours.h"
#include "world/minimal_placeholder_rows.h"

namespace {
bool g_tutorialActive = false;
int g_tutorialStepB = 0;
}  // namespace

bool IsTutorialActive() { return g_tutorialActive && GetPlayerCarModel() == 75; }
void SetTutorialActiveForTest(bool active) { g_tutorialActive = active; }

// The tutorial's steps are not built: the step is plain state with a test setter.
int GetTutorialStepB() { return g_tutorialStepB; }
void SetTutorialStepBForTest(int step) { g_tutorialStepB = step; }

// The tutorial's state is not built yet, so its save section holds no fields.
void SerializeTutorial() {}

// The tutorial's 61 step pictures, registered from the HUD's loader in their
// place of the asset directory; the steps that show them are not built yet.
void LoadTutorialPictures() { MinimalRegisterRuns({{61, MinimalVariant::Plain}}); }
