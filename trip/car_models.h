// The car models a rule names one by one, by the names a player meets them
// under: the car selection's cars, the named drivers of the early stages, the
// special cars, the bosses and the special runs. A model number is the data's
// own key (the car pictures, the tuning tables and the save all index by it),
// so each name stands beside its number here; a rule about a group of models
// reads the group from the trait table (car_model_traits.h) instead. The
// ordinary road cars of the regions (1-5, 7, 9, 11, 13-16, 18-26, 52-55,
// 76-97) have no name of their own and keep their numbers.
#pragma once

// The cars a player can drive (the car selection's cars).
inline constexpr int kFamilySedanModel = 0;
inline constexpr int kMuscleCarModel = 6;  // also Brutal Nick's car on the road
inline constexpr int kArmoredTruckModel = 8;
inline constexpr int kRocketCarModel = 10;
inline constexpr int kHarvesterModel = 12;
inline constexpr int kTurretCarModel = 17;  // the five turret cars share one model
inline constexpr int kAmbulanceModel = 56;
inline constexpr int kStreetCruiserModel = 57;
inline constexpr int kHearseModel = 58;
inline constexpr int kPunkVanModel = 59;
inline constexpr int kRageWagonModel = 60;
inline constexpr int kGothCoupeModel = 61;
inline constexpr int kSaucerCarModel = 62;
inline constexpr int kJalopyModel = 63;
inline constexpr int kHorseTrailerModel = 64;
inline constexpr int kWrestlingRigModel = 65;
inline constexpr int kDungeonVanModel = 66;
inline constexpr int kArmyJeepModel = 67;
inline constexpr int kTankModel = 68;  // the three tank runs share one model
inline constexpr int kMechaVrellModel = 69;
inline constexpr int kFlowerBusModel = 70;
inline constexpr int kWarRigModel = 71;
inline constexpr int kBlackCoupeModel = 72;
inline constexpr int kLogTruckModel = 73;
inline constexpr int kShieldCarModel = 74;
inline constexpr int kTutorialCarModel = 75;  // the training car, Quillo's
inline constexpr int kPickupTruckModel = 104;
inline constexpr int kArmoredVanModel = 105;

// The bosses that end the regions' stages.
inline constexpr int kSawGroupiesModel = 27;
inline constexpr int kTankGroupiesModel = 28;
inline constexpr int kRoadTrainModel = 29;
inline constexpr int kSpaceGroupieModel = 30;
inline constexpr int kBrainGroupieModel = 31;
inline constexpr int kLandcruiserGroupiesModel = 32;
inline constexpr int kPella5Model = 33;
inline constexpr int kIronCoffinModel = 34;
inline constexpr int kClownsModel = 35;
inline constexpr int kBigMamaModel = 106;
inline constexpr int kWormyModel = 107;
inline constexpr int kSleazyRidersModel = 108;
inline constexpr int kFailedQuilloModel = 109;

// The named drivers of the early stages and the special cars.
inline constexpr int kRigidickModel = 36;
inline constexpr int kDildoraModel = 37;
inline constexpr int kMysteryVanModel = 38;  // Scotty Dooch and the meddling kids
inline constexpr int kChuckBorisModel = 39;
inline constexpr int kCommandatorModel = 40;
inline constexpr int kKinkyWinkyModel = 41;
inline constexpr int kAssholoffModel = 42;
inline constexpr int kMaxMelModel = 43;
inline constexpr int kShotgunWagonModel = 44;
inline constexpr int kSniperCarModel = 45;
inline constexpr int kBrawlerCarModel = 46;
inline constexpr int kArmoredBrawlerModel = 47;
inline constexpr int kTurretCruiserModel = 48;
inline constexpr int kBuzzsawCruiserModel = 49;
inline constexpr int kArmoredGunnerModel = 50;
inline constexpr int kFlameWagonModel = 51;

// The escort car the bosses send in, and the loot car (Stinky's).
inline constexpr int kEscortCarModel = 98;
inline constexpr int kLootCarModel = 99;

// The special runs.
inline constexpr int kPhredFelchModel = 100;
inline constexpr int kPrizePigModel = 101;
inline constexpr int kMechaCopModel = 102;
inline constexpr int kV666Model = 103;
