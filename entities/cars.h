// The two car classes: the eight enemy cars and the player's car. Their own
// state, set-ups and updates belong to the enemy-car and player-car code; until
// that is built, minimal_enemy_car.cpp holds the least of the enemy car
// (construction with the kind and side, an update that does nothing); the
// player's car is player_car.cpp.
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
  // The player's car is model 74 with its special running.
  int32_t GetSpareWeaponFlags() const { return spareWeaponFlags; }

  // Hull health by model, once the model of the trip's car is known.
  void SetHullHealth();
  // The car at the start of a stage or after a crew change.
  void PlaceAtStageStart(float x, float y, bool keepPosition, bool whiteBody);
  void SetUpBodySurface();
  void ResetSeatPose(int seat);
  bool HasGunner() const;
  bool IsLastCrewCharacter0() const;
  int CountLivingCrew() const;
  bool IsModel74Active() const;
  // The driving model: the four mapped direction keys move the car.
  void Drive(float dt, float factor);
  void UpdateCrewAim(float dt);
  void UpdateBuiltInWeapons(float dt, bool farEnough, bool trigger);
  void FireCrewWeapons(float dt);
  void ToggleSeatHold(int seat);
  // Arcade game type: hands the item waiting for a seat to its member.
  void ApplyPendingSeatItem(int seat);
  void RefreshSeats(bool resetWeapons);
  void RefillDriverSeat();
  void RefillDriverSeatSimple();
  // CarTemplate::Save, then the player car's own words. On load a car type
  // outside 0..33, a wound level outside 0..4, spare-weapon flags outside 0..3
  // or a fire-rate factor that is not finite fails the load.
  void Save();

 private:
  void ResetForTrip(bool pauseMusic);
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
