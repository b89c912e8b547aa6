// The two car classes: the eight enemy cars and the player's car. Their own
// state, set-ups and updates belong to the enemy-car and player-car code; until
// that is built, minimal_enemy_car.cpp and minimal_player_car.cpp hold the
// least of them (construction with the kind and side, updates that do nothing).
#pragma once

#include "entities/car_template.h"

struct EnnemyCar : CarTemplate {
  EnnemyCar();
  // Moves the car down the screen (slower near the road's edges and on the
  // victims-list screen) and keeps it on the road band.
  void FallBack(float dt);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  // CarModel 27-35, 100-103, 106-109, or a car flagged as a boss.
  bool IsBossModel() const;
  // The driver's record of the player's trail, once per frame for every slot.
  void TickAiDriver(float dt);
};

struct PlayerCar : CarTemplate {
  int32_t seatWords[4] = {};  // wound level 1..4 of each seat's member
  int32_t shotCount = 0;
  float fireRateFactor = 1.0f;
  uint8_t perks[8] = {};  // perk bytes 0..7 bought for the trip
  int32_t spareWeaponFlags = 0;  // bit 0: spare weapon 34 in the crew, bit 1: 35
  int32_t playerCarType = 0;

  PlayerCar();
  // New trip and car choice.
  void Initialise();
  void Update(float dt) override;
  void OnContact(AI* other) override;
  // Pays the kill bonuses of the player's perks and seat modules.
  static void PayKillBonuses();
  // Resets the car for a stage: the position is applied unless keepPosition is
  // set and the car is on screen; freshPaint fills the body white.
  void PlaceAtStageStart(float x, float y, bool keepPosition, bool freshPaint);
  void RefreshSeats(bool clearWeapons);
  void RefillDriverSeat();
  bool IsModel74Active() const;
  int32_t GetSpareWeaponFlags() const { return spareWeaponFlags; }
};
