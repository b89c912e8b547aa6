// The tutorial's state: whether it runs, its step and its second step counter,
// and the first wait of a new trip. The tutorial runs while the player car has
// CarModel 75 and its active flag is set.
#include "engine/core/math_helpers.h"
#include "engine/core/state_records.h"
#include "engine/imports/entities.h"
#include "engine/imports/screens.h"
#include "entities/neighbours.h"
#include "world/trip_start_neighbours.h"

namespace {
struct TutorialState {
  bool tutorialActive = false;
  int tutorialStepB = 0;
  int tutorialStep = -1;
  float tutorialWait = 0.0f;
};
StateRecord<TutorialState> g_tutorial;
}  // namespace

// A new trip puts the tutorial back before its first step, its first wait drawn
// as 5 to 10 seconds (the draw keeps the trip's random stream as the steps will
// need it).
void ResetTutorialTrip() {
  g_tutorial.tutorialStep = -1;
  g_tutorial.tutorialStepB = 0;
  g_tutorial.tutorialWait = (Random01() + 1.0f) * 5.0f;
}
int GetTutorialStep() { return g_tutorial.tutorialStep; }
float GetTutorialFirstWait() { return g_tutorial.tutorialWait; }

bool IsTutorialActive() { return g_tutorial.tutorialActive && GetPlayerCarModel() == 75; }
void SetTutorialActiveForTest(bool active) { g_tutorial.tutorialActive = active; }

int GetTutorialStepB() { return g_tutorial.tutorialStepB; }
void SetTutorialStepBForTest(int step) { g_tutorial.tutorialStepB = step; }
