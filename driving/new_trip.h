// A new trip: the player's car as a trip starts it, built as a car type with its
// special crew or weapon, and rebuilt as a random type (the re-roll stop); the
// car selection screen builds the chosen car through the same steps. The new
// trip's start (StartNewRun) and section ROAD of a saved trip (SaveRunState,
// which saves the cars).
#pragma once

struct Passenger;
struct PlayerCar;

// The player's car as a trip starts it (a new trip, and the random rebuild of a
// stop): initialised, at (0.5, 0.75) on the road with its body white; its
// driver rolls a name, then takes the player character's name with no second
// name; the current enemy slot's body is whitened too. Returns the driver (seat
// 0), null when that seat is empty.
Passenger* ResetPlayerCarAsNew();

// The tutorial's car type, which a random rebuild never gives.
inline constexpr int kTutorialCarType = 31;

// The car's model and player car type for car type 0..33.
void BuildCarOfType(PlayerCar& car, int type);
// The per-car set-up: a built-in weapon, a gunner seated (types 22..25, and
// type 28's only at the start of a trip) and the look variant.
void SetUpCarType(PlayerCar& car, int type, bool tripStart);
// Rebuilds the player's car as a random car type (never the tutorial car) with
// the player's own driver.
void RebuildRandomPlayerCar();
// A fresh trip: the trip records at their start values, the player's car as a
// trip starts it (also before a saved trip is read).
void StartNewRun();
// Section ROAD of a saved trip: the run's state and the cars.
void SaveRunState();
