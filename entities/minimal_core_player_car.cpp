// Minimal player car state: the jam and fire timers and the boost flag that the
// frame timer reads, held as plain state until the player car owns them.
#include "engine/imports/entities.h"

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
