// Minimal player car: constructed with its kind and side; the new-trip set-up
// (Initialise), the update, the contacts and the kill bonuses belong to the
// player-car code not built yet. What the engine reads of the car (the jam and
// fire timers and the boost for the frame timer, the CarModel and health fraction
// for the speed factors, the gunner for the cursor) is plain state with test
// setters until then: model 0 and unhurt until a car is chosen, no gunner.
#include "engine/imports/entities.h"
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

namespace {
float g_weaponJamTimer = 0.0f;
float g_fireTimer = 0.0f;
bool g_boost = false;
}  // namespace

float GetPlayerCarWeaponJamTimer() { return g_weaponJamTimer; }
float GetPlayerCarFireTimer() { return g_fireTimer; }
bool IsPlayerCarBoosting() { return g_boost; }

void SetPlayerCarTimersForTest(float weaponJamTimer, float fireTimer, bool boost) {
  g_weaponJamTimer = weaponJamTimer;
  g_fireTimer = fireTimer;
  g_boost = boost;
}

namespace {
int g_playerCarModel = 0;
float g_playerCarHealthFraction = 1.0f;
}  // namespace

int GetPlayerCarModel() { return g_playerCarModel; }
float GetPlayerCarHealthFraction() { return g_playerCarHealthFraction; }
void SetPlayerCarModelForTest(int carModel) { g_playerCarModel = carModel; }
void SetPlayerCarHealthFractionForTest(float fraction) { g_playerCarHealthFraction = fraction; }

bool PlayerCarHasGunner() { return false; }
