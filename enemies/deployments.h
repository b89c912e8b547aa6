// The enemy cars that join a stage after its set-up: the extra cars behind a
// wave's lead car, the escorts and cars the enemy drive patterns deploy into
// spent slots mid-stage, and the reinforcements of slots 1 and 2. With them, the
// draws a wave car is set up from (the region's factors, the armed seats, the
// start x), which the encounter director's wave code shares.
#pragma once

#include <cstdint>

// One extra car into the slot (0..7; others are ignored), startOffset screens
// further than an ordinary start: a model from the decks (not of the driver
// groups groupA and groupB), or model 98 when model98 is set.
void SpawnExtraCar(int slot, float startOffset, bool model98, int groupA, int groupB);

// Deployments and reinforcements (slots 1..7). Each runs inside another car's
// update, and that car stays the current one.
void DeployEscortCar(int slot);
void DeployEscortCarAnySlot();
void DeployCarAhead();
void DeployCarAtTopEdge();
void CallReinforcementSlot1(bool heavy);
void CallReinforcementSlot2(bool heavy);

namespace wave_cars {

inline constexpr int kNoWeaponId = 68;

// The region 0..4 (others clamped).
int Region4(int r);
bool In(int m, int lo, int hi);
// The current region's melee and ranged weapon picks.
int RegionMeleePick();
int RegionRangedPick();

// The factors of one region's table: hull, crew, gunners and a drive pattern.
struct WaveFactors {
  float hull = 1.0f;
  float crew = 1.0f;
  int gunners = 0;
  int drivePattern = 0;
};
WaveFactors DrawWaveFactors(int region);

// Armed seats by the number of gunners and the model's group.
int SeatMaskFor(int model, int gunners);
// The seat masks of the special models (44..51 and 98) in place of the drawn one.
int OverrideSpecialMask(int model, int mask);

struct Seats {
  int mask = 0;
  int aim[3] = {1, 1, 1};
  int weapon[3] = {kNoWeaponId, kNoWeaponId, kNoWeaponId};
};
// Arms the seats of the mask. regionPicks: the region's melee and ranged picks
// for every seat (the lead car); otherwise the plain draws (extra cars). The
// drive pattern becomes one of bag 39 when no seat is armed.
void ArmSeats(Seats& s, int& drivePattern, bool regionPicks);
// Makes the slot current and sets its car up.
void SetUp(int slot, float x, float y, float hull, float crew, const Seats& s, int dp, int model);
// The start x of a wave car by its drive pattern (0.5 when centred).
float WaveX(int drivePattern, bool centred);
int AimFromBag104Or150ByRegion(int region);

}  // namespace wave_cars
