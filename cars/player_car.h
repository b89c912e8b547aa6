// What the rest of the game asks of the player's car beyond its record
// (cars/cars.h): whether the tutorial is running in it. The engine asks the same
// through engine/game_interface.h; cars/player_car.cpp defines it once for both.
#pragma once

// The tutorial runs: its script acted this frame and the player drives the
// training car (kTutorialCarModel).
bool IsTutorialActive();
