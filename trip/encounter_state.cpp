// The encounter record's definition, and its plain readers and writers: the
// stops and kilometres of the planned fork, the spawn kinds per side, the route
// flags, the chosen side, the random table, the truck-wave flag, the repeat
// count, and the checks a loaded record's codes must pass.
#include "trip/encounter_state.h"

#include "engine/core/game_random.h"
#include "trip/car_model_traits.h"

EncounterState CurrentEncounter;

namespace {

// The final run of the trip has no more stops at the forks.
bool StopsEnded() { return (CurrentEncounter.routeFlags & kFinalRunBit) != 0; }

bool HasStop(int flag) { return !StopsEnded() && CurrentEncounter.forkStopFlags[flag] != 0; }

}  // namespace

bool HasShopStopLeft() { return HasStop(kShopLeft); }
bool HasShopStopRight() { return HasStop(kShopRight); }
bool HasSlotStopLeft() { return HasStop(kSlotLeft); }
bool HasSlotStopRight() { return HasStop(kSlotRight); }
bool HasRouletteStopLeft() { return HasStop(kRouletteLeft); }
bool HasRouletteStopRight() { return HasStop(kRouletteRight); }
bool HasLabStopLeft() { return HasStop(kLabLeft); }
bool HasLabStopRight() { return HasStop(kLabRight); }
int GetLeftForkKm() { return CurrentEncounter.leftForkKm; }
int GetRightForkKm() { return CurrentEncounter.rightForkKm; }
const int32_t* GetLeftForkSpawnKinds() { return CurrentEncounter.leftForkSpawnKinds; }
const int32_t* GetRightForkSpawnKinds() { return CurrentEncounter.rightForkSpawnKinds; }
int GetForkEncounterCode(bool left) { return CurrentEncounter.forkEncounterCode[left ? 0 : 1]; }
bool IsForkSideRerolled(bool left) { return CurrentEncounter.forkRerollFlags[left ? 0 : 1] != 0; }
int GetRouteFlags() { return CurrentEncounter.routeFlags; }
void SetChosenForkSide(int side) { CurrentEncounter.chosenForkSide = side == 1 ? 1 : 0; }
int GetChosenForkSide() { return CurrentEncounter.chosenForkSide; }

void RefillRandomTable() {
  for (int32_t& v : CurrentEncounter.randomTable) v = GameRand();
}
int GetRandomTableEntry(int i) { return CurrentEncounter.randomTable[i & 255]; }

bool IsKnownForkEncounterCode(int32_t code) {
  switch (code) {
    case 1: case 2: case 8: case 16: case 32: case 64: case 128: case 256: case 512: case 1024: case 2048:
      return true;
    default:
      return false;
  }
}

bool IsDispatchedEncounterModel(int32_t model) {
  return model == kNoForcedEncounterCarModel || model == 0 || IsBossOrSpecialRunModel(model);
}

bool IsTruckWave() { return CurrentEncounter.truckWave != 0; }

int GetRepeatCount() { return CurrentEncounter.repeatCount; }
void ClearRepeatCount() { CurrentEncounter.repeatCount = 0; }
