// The trip state: accessors, money counters, region and the run options (the car
// slots, paid rewards and loot are cars/car_slots.cpp's; a new trip and section
// ROAD are driving/new_trip.cpp's).
#include "trip/trip_state.h"

#include <cmath>
#include <cstdint>

#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/game_interface.h"
#include "engine/store/settings.h"
#include "trip/name_tables.h"
#include "trip/tutorial_state.h"
#include "tuning/tuning.h"

// Holds the trip's state in two global records and gives the rest of the program small functions
// to read and change them. CurrentTrip carries what the engine also reads, such as pause, focus
// and kilometres, while CurrentRun carries money, stage clocks, enemy slot flags and lasting
// progress. Most functions touch one field, but a few guard a range, raise a second flag or work
// out a value from the state. Progress enters through ReadRunOptions and leaves through
// WriteRunOptions, so options must be read before they are written or the saved progress is
// replaced by the record's current values.
TripRecord<TripState> CurrentTrip;
TripRecord<RunState> CurrentRun;

void ResetRunState() { CurrentRun.Reset(); }

// ---- Engine-facing accessors (CurrentTrip) ----
bool IsPaused() { return CurrentTrip.paused; }
void SetPaused() { CurrentTrip.paused = true; }
void ClearPaused() { CurrentTrip.paused = false; }
// Losing focus also pauses the trip, but regaining it leaves the pause on; ClearPaused has to lift
// it.
void SetWindowFocus(bool focused) {
  CurrentTrip.hasFocus = focused;
  if (!focused) CurrentTrip.paused = true;
}
bool HasWindowFocus() { return CurrentTrip.hasFocus; }
int GetDifficulty() { return CurrentTrip.difficulty; }
void SetDifficulty(int difficulty) { CurrentTrip.difficulty = difficulty; }
bool IsTurbo() { return CurrentTrip.turbo; }
void SetTurbo(bool on) { CurrentTrip.turbo = on; }
int GetStageNumber() { return CurrentTrip.stageNumber; }
void SetStageNumber(int stage) { CurrentTrip.stageNumber = stage; }
int GetKmLeft() { return CurrentTrip.kmLeft; }
void SetKmLeft(int km) { CurrentTrip.kmLeft = km; }
int SubtractKm(int km) {
  // The subtraction runs in 64 bits and is then clamped to the int range, so extreme arguments
  // cannot overflow. Nothing stops at zero: 10 km left less 25 gives -15.
  CurrentTrip.kmLeft = SaturateToInt32(static_cast<int64_t>(CurrentTrip.kmLeft) - km);
  return CurrentTrip.kmLeft;
}
int GetRoadLayoutCode() { return CurrentTrip.roadLayoutCode; }
bool IsStageOver() { return CurrentTrip.stageOver; }
bool IsPlayerOffscreen() { return CurrentTrip.playerOffscreen; }
int GetGameType() { return CurrentTrip.gameType; }
void SetGameType(int gameType) { CurrentTrip.gameType = gameType; }
float GetPlayerCarX() { return CurrentTrip.playerCarX; }
float GetPlayerCarWorldY() { return CurrentTrip.playerCarWorldY; }
float GetRoadScroll() { return CurrentTrip.roadScroll; }

// ---- Cars ----
int GetCurrentEnemyIndex() { return CurrentRun.currentEnemyIndex; }
void SetCurrentEnemyIndex(int slot) {
  // A slot outside 0..7 is ignored and the previous one stays selected, so the index always fits
  // the eight-entry slot arrays.
  if (slot >= 0 && slot < 8) CurrentRun.currentEnemyIndex = slot;
}
int GetEnemyCarCount() { return CurrentRun.enemyCarCount; }

void SetEnemyCarCount(int count) {
  // Unlike a slot index, a count may be 8, meaning that all slots are in use.
  if (count >= 0 && count <= 8) CurrentRun.enemyCarCount = count;
}

// ---- Money ----
int GetMoney() { return CurrentRun.money; }
void SetMoney(int money) {
  CurrentRun.money = money;
  // The flag is raised even when the amount is the same, and stays up until ClearMoneyChanged.
  CurrentRun.moneyChanged = 1;
}
bool HasMoneyChanged() { return CurrentRun.moneyChanged != 0; }
void ClearMoneyChanged() { CurrentRun.moneyChanged = 0; }
void SetMoneyFactor(float factor) { CurrentRun.moneyFactor = factor; }

// ---- Mode, stage and progress ----
bool IsEndurance() { return CurrentRun.enduranceFlag != 0; }
void SetEndurance(bool on) { CurrentRun.enduranceFlag = on ? 1 : 0; }
bool IsPlayerWrecked() { return CurrentRun.playerWrecked != 0; }
double GetStageTime() { return CurrentRun.stageTime; }
void ForceStageTimeout() { CurrentRun.stageTime = kFallBackTime(); }
float GetStageEndTime() { return CurrentRun.stageEndTime; }
void ClearStageEndTime() { CurrentRun.stageEndTime = 0.0f; }
float GetBannerTime() { return CurrentRun.bannerTime; }
bool IsSpecialRunWon() { return CurrentRun.specialRunWon != 0; }
// The range test comes first, so a bad slot answers false without reading past the array.
bool HasEnemyArrived(int slot) { return slot >= 0 && slot < 8 && CurrentRun.enemyArrived[slot] != 0; }
bool HasEnemyBeenOnScreen(int slot) { return slot >= 0 && slot < 8 && CurrentRun.enemyWasOnScreen[slot] != 0; }
void ResetEnemySlotFlags(int slot) {
  if (slot < 0 || slot >= 8) return;
  CurrentRun.enemyArrived[slot] = 0;
  CurrentRun.enemyWasOnScreen[slot] = 0;
}
float GetPlayerContactTime() { return CurrentRun.playerContactTime; }
void ClearPlayerContactTime() { CurrentRun.playerContactTime = 0.0f; }
int GetUpgradedItemMask() { return CurrentRun.upgradedItemMask; }
void SetUpgradedItemMask(int mask) { CurrentRun.upgradedItemMask = mask; }
int GetDrivingFrameCount() { return CurrentRun.drivingFrameCount; }
int GetAchievementMask() { return CurrentRun.achievementMask; }
void AddAchievementBits(int bits) { CurrentRun.achievementMask |= bits; }
void ClearAchievements() {
  CurrentRun.achievementMask = 0;
  CurrentRun.finishedCarMask[0] = 0;
  CurrentRun.finishedCarMask[1] = 0;
}
int GetFinishedCarMaskLow() { return CurrentRun.finishedCarMask[0]; }
int GetFinishedCarMaskHigh() { return CurrentRun.finishedCarMask[1]; }
double GetPlayTime() { return CurrentRun.playTime; }
void AddPlayTime(double seconds) { CurrentRun.playTime += seconds; }
void ClearPlayTime() { CurrentRun.playTime = 0.0; }

float GetDifficultyFactor() {
  if (CurrentTrip.difficulty == 0) return 1.0f;
  if (CurrentTrip.difficulty == 2) return 2.5f;
  return 2.0f;
}
// Runs from about 0 at 666 km left through 0.5 at 333 to 1 at 0. It is not clamped, so negative
// kilometres give more than 1.
float GetTripFraction() { return 1.0f - static_cast<float>(CurrentTrip.kmLeft) * (1.0f / 666.0f); }

int GetRegionFlags() { return CurrentRun.regionFlags; }
void SetRegionFlags(int flags) { CurrentRun.regionFlags = flags; }

int GetRegion(int randomise) {
  const int f = CurrentRun.regionFlags;
  const bool exact = randomise != 0;
  // The highest set bit wins on this path: flags 5 (4 and 1) give region 3, and no random number
  // is used up.
  if (exact || CurrentTrip.difficulty != 2) {
    if (f & 8) return 4;
    if (f & 4) return 3;
    if (f & 2) return 2;
    if (f & 1) return 1;
    return 0;
  }
  // Hard trips: a later region now and then, drawn anew on each call.
  if (f & (8 | 4)) return 4;
  if (f & 2) {
    // Region 2 comes up on two of the four draws, regions 3 and 4 on one each.
    static constexpr int kPick[4] = {2, 2, 3, 4};
    return kPick[GameRand() & 3];
  }
  // Adds 0..3 to 1, so regions 1 to 4 are equally likely.
  if (f & 1) return 1 + (GameRand() & 3);
  return GameRand() & 1;
}

// ---- Settings ----
void ReadRunOptions(const Settings& s) {
  CurrentRun.achievementMask = s.achievementMask;
  // A NaN, infinite or negative stored time becomes 0, since one such value would spoil every
  // later sum.
  CurrentRun.playTime = std::isfinite(s.playTime) && s.playTime > 0.0f ? s.playTime : 0.0;
  CurrentRun.finishedCarMask[0] = s.finishedCarMaskLow;
  CurrentRun.finishedCarMask[1] = s.finishedCarMaskHigh;
}

void WriteRunOptions(Settings& s) {
  s.achievementMask = CurrentRun.achievementMask;
  // Only the stored copy is narrowed to float; the running total keeps its double precision.
  s.playTime = static_cast<float>(CurrentRun.playTime);
  s.finishedCarMaskLow = CurrentRun.finishedCarMask[0];
  s.finishedCarMaskHigh = CurrentRun.finishedCarMask[1];
}
