// Minimal player car: constructed with its kind and side; the new-trip set-up
// (Initialise), the update, the contacts and the kill bonuses belong to the
// player-car code not built yet.
#include "entities/cars.h"

PlayerCar::PlayerCar() {
  kind = kEntityPlayerCar;
  playerCarType = 0;
  shotCount = 0;
  spareWeaponFlags = 0;
  side = 0;
  Initialise();
}

void PlayerCar::Initialise() {}
void PlayerCar::Update(float) {}
void PlayerCar::OnContact(AI*) {}
void PlayerCar::PayKillBonuses() {}
