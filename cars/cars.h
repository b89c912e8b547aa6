// The two car classes: the eight enemy cars and the player's car. The enemy
// car's records: cars/driver_records.h; its set-up: enemies/enemy_setup.h; the
// hit spots: cars/hit_spots.h; the player's car: player_car.cpp. The enemy car's
// methods are defined above the cars, by the enemies (enemies/enemy_car.cpp and
// enemies/enemy_driver.cpp), and so are its eight objects
// (enemies/enemy_car_objects.cpp).
#pragma once

#include "cars/car_template.h"
#include "cars/driver_records.h"
#include "cars/hit_spots.h"

struct EnnemyCar : CarTemplate {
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

  EnnemyCar();
  // Moves the car down the screen (slower near the road's edges and on the
  // victims-list screen) and keeps it on the road band.
  void FallBack(float dt);
  void Update(float dt) override;
  void OnContact(AI* other) override;
  // The crew's shooting step: the gunners of seats 1-3 (and seat 0 on the
  // convoy models) aim and fire; timers that all meet at 0 are staggered.
  void ShootCrew(float dt);
  void RecordPlayerTrail(float dt);
  bool IsBossModel() const;
  // The model rules every car has (CarTemplate::UpdateSpecialModel), then the
  // escort bosses' calls for cars: boss 106 deploys a car at the top edge into
  // a spent slot, boss 108 refills its escort. Defined with the enemy car's
  // update (enemies/enemy_car.cpp).
  void UpdateSpecialModel(float dt);
  // Model 35 sends a new member into each dead seat while its stock lasts.
  void UpdateModel35(float dt);
  // Models 44-51 change their drive pattern every 5 seconds.
  void UpdateModels44to51(float dt);
  // Streams the car (both directions); a bad value fails the load.
  void Save();
  // The driver's record of the player's trail, once per frame for every slot.
  void TickAiDriver(float dt);

 protected:
  // Copied only for the start-up values (see CarTemplate).
  EnnemyCar(const EnnemyCar&) = default;
  EnnemyCar& operator=(const EnnemyCar&) = default;
  friend class StartUpValues<EnnemyCar>;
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
