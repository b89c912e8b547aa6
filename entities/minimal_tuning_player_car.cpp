// Minimal player car state read by the car speed factors: its CarModel and its
// health fraction, held as plain state until the player car owns them. A new
// trip's car starts unhurt; model 0 until a car is chosen.
#include "engine/imports/entities.h"

namespace {
int g_playerCarModel = 0;
float g_playerCarHealthFraction = 1.0f;
}  // namespace

int GetPlayerCarModel() { return g_playerCarModel; }
float GetPlayerCarHealthFraction() { return g_playerCarHealthFraction; }
void SetPlayerCarModelForTest(int carModel) { g_playerCarModel = carModel; }
void SetPlayerCarHealthFractionForTest(float fraction) { g_playerCarHealthFraction = fraction; }
