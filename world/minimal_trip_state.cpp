// Minimal trip state: the flags and counters the engine reads (pause, focus,
// difficulty, stage, game type, the player car's place on the road), held as
// plain state until the trip code owns them. The run state's save section holds
// no fields yet and a fresh run has nothing to do.
#include "engine/imports/driving.h"
#include "engine/imports/game_state.h"

TripState CurrentTrip;

bool IsPaused() { return CurrentTrip.paused; }
void SetPaused() { CurrentTrip.paused = true; }
void ClearPaused() { CurrentTrip.paused = false; }
void SetWindowFocus(bool focused) {
  CurrentTrip.hasFocus = focused;
  if (!focused) CurrentTrip.paused = true;
}
bool HasWindowFocus() { return CurrentTrip.hasFocus; }
int GetDifficulty() { return CurrentTrip.difficulty; }
bool IsTurbo() { return CurrentTrip.turbo; }
int GetStageNumber() { return CurrentTrip.stageNumber; }
int GetKmLeft() { return CurrentTrip.kmLeft; }
int GetRoadLayoutCode() { return CurrentTrip.roadLayoutCode; }
bool IsStageOver() { return CurrentTrip.stageOver; }
bool IsPlayerOffscreen() { return CurrentTrip.playerOffscreen; }
bool IsTutorialTrip() { return CurrentTrip.tutorialTrip; }
int GetRegion(int) { return 0; }
int GetGameType() { return CurrentTrip.gameType; }
float GetPlayerCarX() { return CurrentTrip.playerCarX; }
float GetPlayerCarWorldY() { return CurrentTrip.playerCarWorldY; }
float GetRoadScroll() { return CurrentTrip.roadScroll; }

void SaveRunState() {}
void StartNewRun() {}
