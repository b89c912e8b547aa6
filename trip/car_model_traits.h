// What the game's rules know about each car model (0..109) as a group: which
// models are bosses, which carry boss phases, which crews cannot be hurt, and
// so on. A rule that several places share reads its group from here, so the
// group is written once; a rule about one model in one place keeps its number.
#pragma once

#include "trip/car_models.h"

inline constexpr int kCarModelCount = 110;  // CarModel 0..109

// Whether a number is one of the car models (0..109).
inline constexpr bool IsCarModelNumber(int model) { return model >= 0 && model < kCarModelCount; }

// How an enemy crew member's death counts on the kill register.
enum class CrewKillScore : unsigned char {
  kAlways,       // every member killed scores
  kNever,        // no member of this car scores
  kAtWheelOnly,  // only the member sitting at the wheel (seat 0) scores
};

struct CarModelTraits {
  bool smallCar = false;             // the small cars, which take special crews
  bool smallMounts = false;          // mounts drawn with the small mount pictures
  bool armouredSeats = false;        // seat armour stops hits before the crew
  bool turretSeat = false;           // seat 2 is a turret firing the car's built-in weapon
  bool backSeatsFaceBack = false;    // seats 2 and 3 face backwards; two hull zones
  bool boss = false;                 // the boss cars
  bool specialRun = false;           // the special-run cars
  bool bossPhases = false;           // gunners fire by boss phase from a turret
  bool formation = false;            // cars riding in formation never push each other
  bool convoy = false;               // convoy cars: the crew never takes the wheel
  bool crewImmune = false;           // the crew takes no damage from hits on the car
  bool crewDiesWithWreck = false;    // the whole crew dies when the car is wrecked
  bool gunVehicle = false;           // one built-in gun, no crew to buy, no stops
  bool launchStock = false;          // launches from a stock shown on the HUD
  bool unarmedEarlySpecial = false;  // an early special car that comes unarmed
  bool keptFromTutorialCar = false;  // never drawn as an early special against the tutorial car
  bool bladeMounts = false;          // blade mounts the driver runs out; hull hits ignored until he is up
  bool roofOverCrew = false;         // a top drawn over the crew, which shots on the road never reach
  bool voiceOverMusic = false;       // special-run cars that talk: their voice clips keep the music quieter
  bool noCrewUpgrades = false;       // no crew weapon upgrades, special crews or S.W. stop for this car
  bool paysNoBounty = false;         // wrecking or forcing it off the road pays the seat modules nothing
  // car operations
  bool dripsOil = false;             // the vans that leave oil slicks behind them now and then
  bool eliteUpgrade = false;         // the elite upgrades of the region cars (80-84)
  bool crewWeaponUpgrade = false;    // the region and selection cars a crew weapon upgrade may be rolled for
  // enemies
  bool firstBoss = false;            // the first nine bosses, the Saw Groupies to the Clowns (27-35)
  // road
  bool coupledEscort = false;        // the upgraded cars: an escort rides coupled behind, as one vehicle
  CrewKillScore crewKills = CrewKillScore::kAlways;
};

// The traits of a model; a number outside 0..109 has none.
const CarModelTraits& CarModelTraitsOf(int model);

// Bosses and special-run cars together: the lead cars a stage ends on.
inline bool IsBossOrSpecialRunModel(int model) {
  const CarModelTraits& t = CarModelTraitsOf(model);
  return t.boss || t.specialRun;
}

// Whether killing the crew member who sits in seatNumber (0..3) of an enemy car
// of this model scores on the kill register.
bool CrewKillScores(int model, int seatNumber);
