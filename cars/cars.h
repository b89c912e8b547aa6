// The car classes the cars know: the player's car and the enemy car's record
// (the data an enemy car holds). The enemy car's records of its driver and
// gunners: cars/driver_records.h; its class and its eight objects:
// enemies/enemy_car.h; its set-up: enemies/enemy_setup.h; the hit spots:
// cars/hit_spots.h; the player's car: player_car.cpp.
#pragma once

#include "cars/car_template.h"
#include "cars/driver_records.h"
#include "cars/hit_spots.h"

// What an enemy car holds beyond the car record, as plain data: its driver, its
// four seat gunners and the timers of its special models. The cars, the car
// drawing and the road objects read an enemy car through this record; the
// enemy car's class (EnnemyCar, enemies/enemy_car.h) adds what it does.
struct EnemyCarRecord : CarTemplate {
  AIDriver aiDriver;
  CrewGunner gunner[4];        // seat 0 first
  uint8_t mimicOrder[20] = {};  // 0..19 shuffled; entry k is crew record k's mimic value
  float seatChromaU[4] = {};    // per seat, the members' chroma when the driver is character 34
  float seatChromaV[4] = {};
  int32_t crewCount = 0;        // present, living crew right after the set-up
  int32_t launchStock = 0;      // model 35's members to send out, model 108's escorts
  float specialTimer = 0.0f;    // models 35 and 44-51
  float convoyTimer = 0.0f;     // model 93's shot clock
  int32_t convoyFlags = 0;      // model 93's shot pattern

  // Moves the car down the screen (slower near the road's edges and on the
  // victims-list screen) and keeps it on the road band.
  void FallBack(float dt);

 protected:
  // Built only as the base of an EnnemyCar, and copied only for its start-up
  // values (see CarTemplate).
  EnemyCarRecord() = default;
  EnemyCarRecord(const EnemyCarRecord&) = default;
  EnemyCarRecord& operator=(const EnemyCarRecord&) = default;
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

 protected:
  // Copied only for the start-up values (see CarTemplate).
  PlayerCar(const PlayerCar&) = default;
  PlayerCar& operator=(const PlayerCar&) = default;
  friend class StartUpValues<PlayerCar>;

 private:
  void ResetForTrip(bool pauseMusic);
};


// The player car as the rest of the game reads and sets it: its CarModel, its
// health fraction (lowest hull zone health over the maximum zone health, read by
// the car speed factors), its timers and boost (the game's state reset clears
// them), and whether it has a gunner (the aim cursor shows it).
int GetPlayerCarModel();
float GetPlayerCarHealthFraction();
void SetPlayerCarModel(int carModel);
void SetPlayerCarHealthFraction(float fraction);
void SetPlayerCarTimers(float weaponJamTimer, float fireTimer, bool boost);
bool PlayerCarHasGunner();
