// Minimal pause panel and trip end: the paused frame does nothing, the wreck
// check reads the flag the wreck sets, the encounter is beaten once every enemy
// car of the stage has no hull left, and the banners and the panel draw nothing.
#include "entities/global_objects.h"
#include "world/driving_neighbours.h"
#include "world/trip_state.h"

void UpdatePausePanel() {}
void DrawPausePanel() {}
bool CheckPlayerWrecked() { return CurrentRun.playerWrecked != 0; }
bool IsEncounterBeaten() {
  for (int slot = 0; slot < GetEnemyCarCount(); ++slot)
    if (EnnemyCars[slot].GetLowestZoneHealth() > 0.0f) return false;
  return true;
}
void DrawDrivingWreckBanner() {}
void DrawStageEndBanner() {}
