// The encounter system's trip state that the director and the fork plan keep and
// that section RGEN streams: the planned fork per side, the schedule counters of
// the trip and the stage's spawn kinds. The director and the fork plan read and
// write it; ResetEncounterState puts the trip's part back for a new trip.
#pragma once

#include <cstdint>

inline constexpr int kNoForcedEncounterCarModel = 110;

struct EncounterState {
  int32_t randomTable[256] = {};
  int32_t leftForkSpawnKinds[4] = {};
  int32_t rightForkSpawnKinds[4] = {};
  int32_t currentSpawnKinds[4] = {};
  uint8_t forkRerollFlags[2] = {};
  // ShopLeft, ShopRight, SlotLeft, SlotRight, RouletteLeft, RouletteRight, LabLeft, LabRight.
  uint8_t forkStopFlags[8] = {};
  uint8_t reserved[2] = {};
  uint8_t chosenForkSide = 0;  // 1 left, 0 right
  uint8_t routeEventsOff = 0;
  uint8_t truckWave = 0;
  int32_t leftForkKm = 0;
  int32_t rightForkKm = 0;
  int32_t specialCarMask = 0;
  int32_t specialCarCount = 0;
  int32_t specialCarLimit = 0;
  int32_t kind16Count = 0;
  int32_t kind16Limit = 0;
  int32_t labVisitCount = 0;
  int32_t labVisitLimit = 0;
  int32_t forkEncounterCode[2] = {1, 1};
  int32_t routeFlags = 0;
  int32_t forcedEncounterCarModel = kNoForcedEncounterCarModel;
  int32_t forcedSpecialCar = -1;
  int32_t repeatCount = 0;
};

extern EncounterState CurrentEncounter;
