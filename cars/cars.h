// The two car classes: the eight enemy cars and the player's car. The enemy
// car's update, set-up and hit spots: enemy_car.cpp and enemy_setup.cpp; the
// player's car: player_car.cpp.
#pragma once

#include "enemies/enemy_driver.h"
#include "cars/car_template.h"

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
  // Model 35 sends a new member into each dead seat while its stock lasts.
  void UpdateModel35(float dt);
  // Models 44-51 change their drive pattern every 5 seconds.
  void UpdateModels44to51(float dt);
  // Streams the car (both directions); a bad value fails the load.
  void Save();
  // The driver's record of the player's trail, once per frame for every slot.
  void TickAiDriver(float dt);
};

// Sets up the current enemy car (SelectEnemyCar first) for a wave: seats 1-3
// exist where bits 0-2 of seatMask are set; aim 0 or 1 draws a pattern; weapon
// 68 is none.
void SetUpEnemyCar(float x, float y, float hull, float crewHealth, int seatMask, int drivePattern, int model,
                   int aim1, int aim2, int aim3, int weapon1, int weapon2, int weapon3);

// The shared ring of hit positions, relative to the car that was current when
// each was added.
// One spot of the HitSpotList: offset from the car's centre, length and time
// (a spot is charged once its time reaches 1).
struct HitSpot {
  float x = 0.0f;
  float y = 0.0f;
  float size = 0.0f;
  float spare = 0.0f;
};
struct HitSpotList {
  static constexpr int kCapacity = 128;
  // Adds the object's position relative to the current enemy car, with an impact on it.
  static void Add(AI* object);
  static int Count();
  static HitSpot* GetItems();
  // count := n (-1 means 0), clamped into 0..128.
  static void SetCount(int n);
  static int GetRingPosition();
};

// The current enemy car's driver has its pattern-56 shock flag set and its pattern clock below 0.5.
bool IsCurrentEnemyDriverFlagged();
// The last hull zone healths of a model-99 car, i in 0..3 (0 outside).
float GetModel99ZoneHealth(int i);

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

 private:
  void ResetForTrip(bool pauseMusic);
};

