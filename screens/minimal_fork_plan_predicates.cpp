// Stand-in for the fork plan's route predicates until the fork planner is
// built: each reads the planned fork as it stands in CurrentEncounter, and the
// milestone check sets the quarter bits of the route flags as the planner will.
#include <algorithm>

#include "screens/hud_neighbours.h"
#include "world/encounter_state.h"
#include "world/trip_state.h"

namespace {
constexpr int kFinalRunFlag = 0x100000;
bool Stop(int index) {
  if (CurrentEncounter.routeFlags & kFinalRunFlag) return false;
  return CurrentEncounter.forkStopFlags[index] != 0;
}
}  // namespace

bool HasShopStopLeft() { return Stop(0); }
bool HasShopStopRight() { return Stop(1); }
bool HasSlotStopLeft() { return Stop(2); }
bool HasSlotStopRight() { return Stop(3); }
bool HasRouletteStopLeft() { return Stop(4); }
bool HasRouletteStopRight() { return Stop(5); }
bool HasLabStopLeft() { return Stop(6); }
bool HasLabStopRight() { return Stop(7); }
int GetLeftForkKm() { return CurrentEncounter.leftForkKm; }
int GetRightForkKm() { return CurrentEncounter.rightForkKm; }
const int32_t* GetLeftForkSpawnKinds() { return CurrentEncounter.leftForkSpawnKinds; }
const int32_t* GetRightForkSpawnKinds() { return CurrentEncounter.rightForkSpawnKinds; }
int GetForkEncounterCode(bool left) { return CurrentEncounter.forkEncounterCode[left ? 0 : 1]; }
bool IsForkSideRerolled(bool left) { return CurrentEncounter.forkRerollFlags[left ? 0 : 1] != 0; }
int GetRouteFlags() { return CurrentEncounter.routeFlags; }
void SetChosenForkSide(int side) { CurrentEncounter.chosenForkSide = static_cast<uint8_t>(side ? 1 : 0); }
int GetRepeatCount() { return CurrentEncounter.repeatCount; }

bool CheckTripMilestone() {
  const float f = GetTripFraction();
  static constexpr struct {
    float fraction;
    int bit;
  } kMilestones[3] = {{0.25f, 0x200}, {0.5f, 0x400}, {0.75f, 0x800}};
  for (int i = 0; i < 3; ++i) {
    if (f >= kMilestones[i].fraction && !(CurrentEncounter.routeFlags & kMilestones[i].bit)) {
      CurrentEncounter.routeFlags |= kMilestones[i].bit;
      SetMilestonePicture(i);
      CurrentEncounter.repeatCount = 0;
      return true;
    }
  }
  return false;
}
