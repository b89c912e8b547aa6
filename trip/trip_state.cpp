// The trip state: accessors, money, region and the run options (a new trip and
// section ROAD are driving/new_trip.cpp's).
#include "trip/money_log.h"
#include "trip/trip_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/core/game_random.h"
#include "engine/imports/driving.h"
#include "engine/imports/game_state.h"
#include "engine/store/settings.h"
#include "cars/car_objects.h"
#include "effects/effects.h"
#include "engine/render/paint_surface.h"
#include "trip/name_tables.h"
#include "trip/tutorial_state.h"
#include "tuning/tuning.h"
#include "trip/car_model_traits.h"

TripRecord<TripState> CurrentTrip;
TripRecord<RunState> CurrentRun;

namespace {
int32_t Saturate(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// A float product truncated toward zero, held to the int32 range (a NaN gives 0).
int64_t TruncToInt64(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.0e18) return INT64_C(9000000000000000000);
  if (v <= -9.0e18) return -INT64_C(9000000000000000000);
  return static_cast<int64_t>(v);
}
}  // namespace

void ResetRunState() { CurrentRun.Reset(); }

// ---- Engine-facing accessors (CurrentTrip) ----
bool IsPaused() { return CurrentTrip.paused; }
void SetPaused() { CurrentTrip.paused = true; }
void ClearPaused() { CurrentTrip.paused = false; }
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
void AdvanceStage() {
  CurrentTrip.stageNumber += 1;
  PlayerCarObject.RefreshSeats(false);
}
int GetKmLeft() { return CurrentTrip.kmLeft; }
void SetKmLeft(int km) { CurrentTrip.kmLeft = km; }
int SubtractKm(int km) {
  CurrentTrip.kmLeft = Saturate(static_cast<int64_t>(CurrentTrip.kmLeft) - km);
  return CurrentTrip.kmLeft;
}
int GetRoadLayoutCode() { return CurrentTrip.roadLayoutCode; }
bool IsStageOver() { return CurrentTrip.stageOver; }
bool IsPlayerOffscreen() { return CurrentTrip.playerOffscreen; }
// The tutorial trip (the player's car is model 75 and the stage below 2) is kept
// in the record by whoever chooses the car; tests write it directly.
// The tutorial trip: the tutorial car on its first two stages.
bool IsTutorialTrip() { return PlayerCarObject.model == kTutorialCarModel && CurrentTrip.stageNumber < 2; }
int GetGameType() { return CurrentTrip.gameType; }
void SetGameType(int gameType) { CurrentTrip.gameType = gameType; }
float GetPlayerCarX() { return CurrentTrip.playerCarX; }
float GetPlayerCarWorldY() { return CurrentTrip.playerCarWorldY; }
float GetRoadScroll() { return CurrentTrip.roadScroll; }

// ---- Cars ----
PlayerCar* GetPlayerCar() { return &PlayerCarObject; }
int GetCurrentEnemyIndex() { return CurrentRun.currentEnemyIndex; }
void SetCurrentEnemyIndex(int slot) {
  if (slot >= 0 && slot < 8) CurrentRun.currentEnemyIndex = slot;
}
EnnemyCar* SelectEnemyCar(int slot) {
  SetCurrentEnemyIndex(slot);
  return &EnnemyCars[CurrentRun.currentEnemyIndex];
}
EnnemyCar* GetCurrentEnemyCar() { return &EnnemyCars[CurrentRun.currentEnemyIndex]; }
int GetEnemyCarCount() { return CurrentRun.enemyCarCount; }

bool AreEnemiesGone() {
  const int count = std::clamp(CurrentRun.enemyCarCount, 0, 8);
  for (int i = 0; i < count; ++i) {
    CarTemplate* car = GetCarSlot(i);
    const float halfHeight = car->widget.texture ? car->widget.texture->scaledHeight * 0.5f : 0.0f;
    if (!car->CheckWrecked() || car->widget.y - halfHeight < 1.0f) return false;
  }
  return true;
}
void SetEnemyCarCount(int count) {
  if (count >= 0 && count <= 8) CurrentRun.enemyCarCount = count;
}
int GetCarSlotModel(int slot) {
  const CarTemplate* car = GetCarSlot(slot);
  return car ? car->model : 0;
}

// ---- Money ----
int GetMoney() { return CurrentRun.money; }
void SetMoney(int money) {
  CurrentRun.money = money;
  CurrentRun.moneyChanged = 1;
}
bool HasMoneyChanged() { return CurrentRun.moneyChanged != 0; }
void ClearMoneyChanged() { CurrentRun.moneyChanged = 0; }
void SetMoneyFactor(float factor) { CurrentRun.moneyFactor = factor; }

namespace {
// The stop screens, where prices, sales, bets and winnings always move money.
bool IsStopScreen(int32_t state) {
  switch (state) {
    case ScreenState::Shop: case ScreenState::SlotMachine: case ScreenState::RussianRoulette:
    case ScreenState::TripStartShop: case ScreenState::Laboratory: case ScreenState::WsStop:
    case ScreenState::SwStop: case ScreenState::RerollStop:
      return true;
    default:
      return false;
  }
}
}  // namespace

int AddMoney(int32_t amount, bool bySeats) {
  NoteMoneyCall(amount, bySeats);
  const int32_t state = GetScreenState();
  if (state == kVictimsListScreen) return CurrentRun.money;
  // An escaped stage and a special run's lead car block the road's money only:
  // a stop's price, sale, bet or win always applies.
  if (!IsStopScreen(state)) {
    if (CurrentRun.stageEscaped) return CurrentRun.money;
    const int leadModel = EnnemyCars[0].model;
    if (amount > 0 && leadModel >= 100 && leadModel <= 103) return CurrentRun.money;
  }

  if (!bySeats) {
    // Prices, sales, perks and winnings: never below 0.
    int64_t sum = static_cast<int64_t>(CurrentRun.money) + amount;
    if (sum < 0) sum = 0;
    CurrentRun.money = Saturate(sum);
    CurrentRun.moneyChanged = 1;
    return CurrentRun.money;
  }
  // Rewards scaled by the money factor and the number of seats (fewer seats pay
  // more). Computed in 64 bits and saturated: the sum never wraps.
  const int64_t base = TruncToInt64(static_cast<double>(static_cast<float>(amount) * CurrentRun.moneyFactor));
  const PlayerCar& car = PlayerCarObject;
  int seats = 0;
  if (car.model == 58) {
    seats = 3;
  } else if (car.model == 17) {
    seats = 4;
  } else {
    for (int s = 0; s < 4; ++s)
      if (car.HasSeat(s)) ++seats;
  }
  int64_t pay = base;
  const float b = static_cast<float>(base);
  if (seats == 1) pay = TruncToInt64(b * kMoneyFactorOneSeat());
  else if (seats == 2) pay = TruncToInt64(b * kMoneyFactorTwoSeats());
  else if (seats == 3) pay = TruncToInt64(b * kMoneyFactorThreeSeats());
  CurrentRun.money = Saturate(static_cast<int64_t>(CurrentRun.money) + pay);
  CurrentRun.moneyChanged = 1;
  return CurrentRun.money;
}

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
void SetCarFinished() {
  const int type = PlayerCarObject.playerCarType;
  if (type < 0 || type > 63) return;
  CurrentRun.finishedCarMask[type >> 5] |= static_cast<int32_t>(1u << (type & 31));
}
double GetPlayTime() { return CurrentRun.playTime; }
void AddPlayTime(double seconds) { CurrentRun.playTime += seconds; }
void ClearPlayTime() { CurrentRun.playTime = 0.0; }

float GetDifficultyFactor() {
  if (CurrentTrip.difficulty == 0) return 1.0f;
  if (CurrentTrip.difficulty == 2) return 2.5f;
  return 2.0f;
}
float GetTripFraction() { return 1.0f - static_cast<float>(CurrentTrip.kmLeft) * (1.0f / 666.0f); }

int GetRegionFlags() { return CurrentRun.regionFlags; }
void SetRegionFlags(int flags) { CurrentRun.regionFlags = flags; }

int GetRegion(int randomise) {
  const int f = CurrentRun.regionFlags;
  const bool exact = randomise != 0;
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
    static constexpr int kPick[4] = {2, 2, 3, 4};
    return kPick[GameRand() & 3];
  }
  if (f & 1) return 1 + (GameRand() & 3);
  return GameRand() & 1;
}

// ---- Settings ----
void ReadRunOptions(const Settings& s) {
  CurrentRun.achievementMask = s.achievementMask;
  CurrentRun.playTime = std::isfinite(s.playTime) && s.playTime > 0.0f ? s.playTime : 0.0;
  CurrentRun.finishedCarMask[0] = s.finishedCarMaskLow;
  CurrentRun.finishedCarMask[1] = s.finishedCarMaskHigh;
}

void WriteRunOptions(Settings& s) {
  s.achievementMask = CurrentRun.achievementMask;
  s.playTime = static_cast<float>(CurrentRun.playTime);
  s.finishedCarMaskLow = CurrentRun.finishedCarMask[0];
  s.finishedCarMaskHigh = CurrentRun.finishedCarMask[1];
}

// ---- Loot ----
void SpawnLootBurst(AI* entity, bool fromCorner) {
  NoteLootCall(entity, fromCorner);
  if (!entity || CurrentRun.stageEscaped) return;
  int chunks = 0;
  switch (entity->kind) {
    case kEntityPedestrian: case kEntityRpg: case kEntitySuicideBomber: case kEntityPassenger:
      chunks = 1;
      break;
    case kEntityEnnemyCar:
      chunks = 9 + (GameRand() & 7);
      break;
    case kEntityMoto:
      chunks = 4;
      break;
    default:
      break;
  }
  for (int i = 0; i < chunks; ++i) SpawnChunkEffect(entity, fromCorner);
}

// ---- The S.W.! stop ----
bool IsSwStopAvailable() {
  if ((CurrentRun.regionFlags & 0xF) == 0) return false;
  const PlayerCar& car = PlayerCarObject;
  const int m = car.model;
  switch (m) {
    case 13: case 14: case 15: case 16: case 25: case 38: case 47: case 50: case 58: case 63: case 70: case 105:
      return false;
    default:
      break;
  }
  for (int s = 0; s < 4; ++s)
    if (car.IsModel71RearSeat(s) || car.IsPassiveRearSeat(s)) return false;
  if (car.IsModel90to97()) return false;
  return !car.HasCrewWeapon53to60();
}

float GetCurrentEnemyX() { return EnnemyCars[CurrentRun.currentEnemyIndex].widget.x; }
float GetCurrentEnemyWorldY() {
  return EnnemyCars[CurrentRun.currentEnemyIndex].widget.y - CurrentTrip.roadScroll;
}
