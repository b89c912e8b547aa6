// The movement speed factor of a car model, with the rules that depend on the
// player car.
#pragma once

// Movement speed factor of a car model (CarModel 0..109). Model 63 scales with
// the player car's health (never below 0.01); model 41 is slowed to 0.66 of its
// factor while the player drives model 75.
float GetTuningByKind(int carModel);
