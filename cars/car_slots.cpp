// The trip's car slots and the trip rules that read a car or throw loot (see
// car_slots.h). The records they work on stay in trip/trip_state.cpp.
#include "cars/car_slots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "cars/car_objects.h"
#include "effects/effects.h"
#include "engine/app/screen_state.h"
#include "engine/assets/texture_table.h"
#include "engine/core/game_observer.h"
#include "engine/core/game_random.h"
#include "engine/core/math_helpers.h"
#include "engine/game_interface.h"
#include "trip/car_model_traits.h"
#include "trip/trip_state.h"
#include "tuning/tuning.h"

namespace {

// A float product truncated toward zero and held within about ±9e18, so that it
// converts to int64 safely (a NaN gives 0); the sum it joins is then saturated.
int64_t TruncToInt64(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.0e18) return INT64_C(9000000000000000000);
  if (v <= -9.0e18) return -INT64_C(9000000000000000000);
  return static_cast<int64_t>(v);
}
}  // namespace

void AdvanceStage() {
  CurrentTrip.stageNumber += 1;
  PlayerCarObject.RefreshSeats(false);
}
// The tutorial trip: the tutorial car on its first two stages.
bool IsTutorialTrip() { return PlayerCarObject.model == kTutorialCarModel && CurrentTrip.stageNumber < 2; }

// ---- Cars ----
PlayerCar* GetPlayerCar() { return &PlayerCarObject; }
EnemyCarRecord* SelectEnemyCar(int slot) {
  SetCurrentEnemyIndex(slot);
  return &EnemyCarAt(CurrentRun.currentEnemyIndex);
}
EnemyCarRecord* GetCurrentEnemyCar() { return &EnemyCarAt(CurrentRun.currentEnemyIndex); }

bool AreEnemiesGone() {
  const int count = std::clamp(CurrentRun.enemyCarCount, 0, 8);
  for (int i = 0; i < count; ++i) {
    CarTemplate* car = GetCarSlot(i);
    const float halfHeight = car->widget.texture ? car->widget.texture->scaledHeight * 0.5f : 0.0f;
    if (!car->CheckWrecked() || car->widget.y - halfHeight < 1.0f) return false;
  }
  return true;
}
int GetCarSlotModel(int slot) {
  const CarTemplate* car = GetCarSlot(slot);
  return car ? car->model : 0;
}

// ---- Money ----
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
  if (GameObserver* o = ActiveGameObserver()) o->OnMoneyPaid(amount, bySeats);
  const int32_t state = GetScreenState();
  if (state == kVictimsListScreen) return CurrentRun.money;
  // An escaped stage and a special run's lead car block the road's money only:
  // a stop's price, sale, bet or win always applies.
  if (!IsStopScreen(state)) {
    if (CurrentRun.stageEscaped) return CurrentRun.money;
    const int leadModel = EnemyCarAt(0).model;
    if (amount > 0 && CarModelTraitsOf(leadModel).specialRun) return CurrentRun.money;
  }

  if (!bySeats) {
    // Prices, sales, perks and winnings: never below 0.
    int64_t sum = static_cast<int64_t>(CurrentRun.money) + amount;
    if (sum < 0) sum = 0;
    CurrentRun.money = SaturateToInt32(sum);
    CurrentRun.moneyChanged = 1;
    return CurrentRun.money;
  }
  // Rewards scaled by the money factor and the number of seats (fewer seats pay
  // more). Computed in 64 bits and saturated: the sum never wraps.
  const int64_t base = TruncToInt64(static_cast<double>(static_cast<float>(amount) * CurrentRun.moneyFactor));
  const PlayerCar& car = PlayerCarObject;
  int seats = 0;
  if (car.model == kHearseModel) {
    seats = 3;
  } else if (car.model == kTurretCarModel) {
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
  CurrentRun.money = SaturateToInt32(static_cast<int64_t>(CurrentRun.money) + pay);
  CurrentRun.moneyChanged = 1;
  return CurrentRun.money;
}

// ---- Progress ----
void SetCarFinished() {
  const int type = PlayerCarObject.playerCarType;
  if (type < 0 || type > 63) return;
  CurrentRun.finishedCarMask[type >> 5] |= static_cast<int32_t>(1u << (type & 31));
}

// ---- Loot ----
void SpawnLootBurst(AI* entity, bool fromCorner) {
  if (GameObserver* o = ActiveGameObserver()) o->OnLootBurst(entity, fromCorner);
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
  if (CarModelTraitsOf(car.model).noCrewUpgrades) return false;
  for (int s = 0; s < 4; ++s)
    if (car.IsModel71RearSeat(s) || car.IsPassiveRearSeat(s)) return false;
  if (car.IsConvoyCar()) return false;
  return !car.HasCrewWeapon53to60();
}

float GetCurrentEnemyX() { return EnemyCarAt(CurrentRun.currentEnemyIndex).widget.x; }
float GetCurrentEnemyWorldY() {
  return EnemyCarAt(CurrentRun.currentEnemyIndex).widget.y - CurrentTrip.roadScroll;
}
