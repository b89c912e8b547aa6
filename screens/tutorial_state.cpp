// The tutorial's state: whether it runs, its step and its second step counter,
// and the first wait of a new trip. The tutorial runs while the player car has
// CarModel 75 and its active flag is set.
#include "engine/core/math_helpers.h"
#include "engine/imports/entities.h"
#include "engine/imports/screens.h"
#include "entities/neighbours.h"
#include "world/trip_start_neighbours.h"

namespace {
bool g_tutorialActive = false;
int g_tutorialStepB = 0;
int g_tutorialStep = -1;
float g_tutorialWait = 0.0f;
}  // namespace

// A new trip puts the tutorial back before its first step, its first wait drawn
// as 5 to 10 seconds (the draw keeps the trip's random stream as the steps will
// need it).
void ResetTutorialTrip() {
  g_tutorialStep = -1;
  g_tutorialStepB = 0;
  g_tutorialWait = (Random01() + 1.0f) * 5.0f;
}
int GetTutorialStep() { return g_tutorialStep; }
float GetTutorialFirstWait() { return g_tutorialWait; }

bool IsTutorialActive() { return g_tutorialActive && GetPlayerCarModel() == 75; }
void SetTutorialActiveForTest(bool active) { g_tutorialActive = active; }

int GetTutorialStepB() { return g_tutorialStepB; }
void SetTutorialStepBForTest(int step) { g_tutorialStepB = step; }
