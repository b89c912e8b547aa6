// The encounter system's trip state that the director and the fork plan keep and
// that section RGEN streams: the planned fork per side, the schedule counters of
// the trip and the stage's spawn kinds. The director and the fork plan read and
// write it; ResetEncounterState puts the trip's part back for a new trip.
#pragma once

#include <cstdint>

inline constexpr int kNoForcedEncounterCarModel = 110;
// Route bits: the trip's schedule (0x1..0x100000); no other bit is ever set.
inline constexpr int32_t kRouteFlagsMask = 0x1FFFFF;
inline constexpr int32_t kFinalRunBit = 0x100000;

// The entries of EncounterState::forkStopFlags: which stops each side of the
// planned fork holds.
enum StopFlag { kShopLeft, kShopRight, kSlotLeft, kSlotRight, kRouletteLeft, kRouletteRight, kLabLeft, kLabRight };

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

// The stops of the planned fork by side (none once the final run has begun).
bool HasShopStopLeft();
bool HasShopStopRight();
bool HasSlotStopLeft();
bool HasSlotStopRight();
bool HasRouletteStopLeft();
bool HasRouletteStopRight();
bool HasLabStopLeft();
bool HasLabStopRight();
int GetLeftForkKm();
int GetRightForkKm();
const int32_t* GetLeftForkSpawnKinds();
const int32_t* GetRightForkSpawnKinds();
int GetForkEncounterCode(bool left);
bool IsForkSideRerolled(bool left);
int GetRouteFlags();
void SetChosenForkSide(int side);
int GetChosenForkSide();
// The 256 random words of the stage (refilled from the game's random source).
void RefillRandomTable();
int GetRandomTableEntry(int i);
// A fork encounter code that the director knows (1, 2, 8..1024 by powers of two, 2048).
bool IsKnownForkEncounterCode(int32_t code);
// A lead model the scheduled-encounter dispatch sets up (110 = none).
bool IsDispatchedEncounterModel(int32_t model);
// The stage's wave is a truck wave.
bool IsTruckWave();
// How many more times the director replays the wave just played.
int GetRepeatCount();
void ClearRepeatCount();
