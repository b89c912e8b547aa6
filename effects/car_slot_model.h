// The CarModel of the car in a slot, read here by the model-107 boss's flames
// and above by the music and options rules. The cars implement it
// (cars/car_slots.cpp), since the slots are theirs.
#pragma once

// The CarModel of the car in slot 0..8 (slot 8 is the player car).
int GetCarSlotModel(int slot);
