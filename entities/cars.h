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
  // The player's car is model 74 with its special running.
  static bool IsModel74Active();
  int32_t GetSpareWeaponFlags() const { return spareWeaponFlags; }
};

// One spot of the HitSpotList: offset from the car's centre, length and time
// (a spot is charged once its time reaches 1).
struct HitSpot {
  float x = 0.0f;
  float y = 0.0f;
  float size = 0.0f;
  float spare = 0.0f;
};

// The ring of up to 128 hit spots on the current enemy car.
struct HitSpotList {
  static constexpr int kCapacity = 128;
  static int Count();
  static HitSpot* GetItems();
  // count := n (-1 means 0).
  static void SetCount(int n);
};
